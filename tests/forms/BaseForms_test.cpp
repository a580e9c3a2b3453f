// The base forms driven by keys and clicks: Escape, Enter navigation (the
// same on the report form base), focus release by Localizar, and the
// ordering by a clicked column title on a real query of each engine.
#include "forms/DBGrid.h"
#include "forms/TF_Consult_Form5.h"
#include "forms/TF_Print_Form5.h"
#include "forms/TF_Single_Form5.h"
#include "tests/forms/FormControls.h"
#include "tests/support/EngineName.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Adds the shared filter controls to the client area of any form base, so one test body can drive
// several bases.
template <typename Base>
class FormWithControls : public Base {
public:
    // The controls are built from Base::clientArea(), which can be called here because the Base
    // subobject is fully constructed before members are initialised.
    FormWithControls() : controls(Base::clientArea()) { Base::resize(480, 420); }
    FormControls controls;
};

template <typename F>
std::unique_ptr<F> shown()
{
    // Makes sure the application object exists before any form is created.
    ui::Application::instance();
    std::unique_ptr<F> form(ui::Form::create<F>());
    form->show();
    // The form is made the active window because Qt gives a widget focus, and delivers the key
    // clicks the tests send, only inside the active window.
    QApplication::setActiveWindow(form.get());
    return form;
}

// Enter in each kind of control, on one form.
template <typename F>
void checkEnterNavigation()
{
    auto form = shown<F>();
    FormControls &c = form->controls;

    c.code->setFocus(Qt::TabFocusReason);
    c.code->setText(QStringLiteral("12"));
    QTest::keyClick(c.code, Qt::Key_Return);
    EXPECT_TRUE(c.name->hasFocus()) << "edit: next control";
    EXPECT_EQ(c.code->text(), QStringLiteral("12"));
    QTest::keyClick(c.name, Qt::Key_Enter);  // the keypad key too
    EXPECT_TRUE(c.grid->hasFocus()) << "edit: next control";

    // The grid has 2 rows and 3 columns, so from cell (1, 1) the first Enter goes to column 2 and
    // the second wraps to column 0.
    c.grid->setCurrentCell(1, 1);
    QTest::keyClick(c.grid, Qt::Key_Return);
    EXPECT_EQ(c.grid->currentRow(), 1);
    EXPECT_EQ(c.grid->currentColumn(), 2) << "grid: one column to the right";
    QTest::keyClick(c.grid, Qt::Key_Return);
    EXPECT_EQ(c.grid->currentColumn(), 0) << "grid: wraps to the first column";
    EXPECT_TRUE(c.grid->hasFocus());

    // A memo keeps Enter for itself: it inserts a line break instead of moving on, so "1", Enter,
    // "2" gives "1\n2" and the focus stays.
    c.memo->setFocus(Qt::TabFocusReason);
    c.memo->setPlainText(QStringLiteral("1"));
    c.memo->moveCursor(QTextCursor::End);
    QTest::keyClick(c.memo, Qt::Key_Return);
    QTest::keyClick(c.memo, Qt::Key_2);
    EXPECT_EQ(c.memo->toPlainText(), QStringLiteral("1\n2")) << "memo: new line";
    EXPECT_TRUE(c.memo->hasFocus());
}

}  // namespace

// The same Enter checks run on both bases, so they must behave alike.
TEST(BaseForms, EnterNavigationOfTheSingleForm) { checkEnterNavigation<FormWithControls<TF_Single_Form5>>(); }

TEST(BaseForms, EnterNavigationOfTheReportFormBase) { checkEnterNavigation<FormWithControls<TF_Print_Form5>>(); }

TEST(BaseForms, EscapeClosesSingleFormDescendants)
{
    auto single = shown<FormWithControls<TF_Single_Form5>>();
    single->controls.name->setFocus();
    QTest::keyClick(single->controls.name, Qt::Key_Escape);
    EXPECT_FALSE(single->isVisible());

    auto consult = shown<FormWithControls<TF_Consult_Form5>>();
    consult->controls.memo->setFocus();
    QTest::keyClick(consult->controls.memo, Qt::Key_Escape);
    EXPECT_FALSE(consult->isVisible());
}

TEST(BaseForms, ToolbarCaptionsAndHints)
{
    auto consult = shown<FormWithControls<TF_Consult_Form5>>();
    EXPECT_EQ(consult->B_Sair->text(), QStringLiteral("&Sair"));
    EXPECT_EQ(consult->B_Sair->toolTip(), QStringLiteral("Fechar a janela"));
    EXPECT_EQ(consult->B_Localiza->toolTip(), QStringLiteral("Localiza um registro"));
    EXPECT_TRUE(consult->b_detalhe->isVisible());
    EXPECT_FALSE(consult->b_grafico->isVisible());
    auto single = shown<FormWithControls<TF_Single_Form5>>();
    EXPECT_EQ(single->B_Sair->toolTip(), QStringLiteral("Fechar a tela"));
}

// Clicking B_Localiza must make the focused code field lose focus, so its OnExit runs exactly once
// and the form is left with no active control.
TEST(BaseForms, LocalizarReleasesTheFocusSoTheFieldRunsItsExitHandling)
{
    auto form = shown<FormWithControls<TF_Consult_Form5>>();
    int exits = 0;
    form->controls.code->OnExit = [&](QObject *) { ++exits; };
    form->controls.code->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(form->B_Localiza, Qt::LeftButton);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(form->activeControl(), nullptr);
}

namespace {

// Fixture for each engine: a three-row table whose second column name holds a quote character, a
// query over it and a DBGrid bound to the query on a consult form.
class OrderByTitle : public ::testing::TestWithParam<testsupport::Engine> {
protected:
    void SetUp() override
    {
        database = std::make_unique<testsupport::TestDatabase>(GetParam());
        handle = database->open();
        // The connection's name is the one the query uses, which routes the query through this
        // test database handle.
        connection = std::make_unique<db::Connection>(QStringLiteral("Data_Base"));
        connection->setHandle(handle.get());
        // The column nome"x is written with its quote doubled, so the ORDER BY the form builds
        // must quote and escape the name the same way.
        handle->driver().executeScript(QStringLiteral(
            "CREATE TABLE ordem_teste (codigo integer, \"nome\"\"x\" varchar(10));"
            "INSERT INTO ordem_teste VALUES (1, 'c');"
            "INSERT INTO ordem_teste VALUES (2, 'a');"
            "INSERT INTO ordem_teste VALUES (3, 'b');"));
        form = shown<FormWithControls<TF_Consult_Form5>>();
        query = std::make_unique<db::Query>(QStringLiteral("Data_Base"));
        query->setSql({QStringLiteral("SELECT codigo, \"nome\"\"x\""), QStringLiteral("  FROM ordem_teste")});
        query->open();
        // The grid is owned by the form's client area and is deleted with the form, so it is kept
        // as a plain pointer.
        grid = new DBGrid(form->clientArea());
        grid->setColumns({{QStringLiteral("codigo"), QStringLiteral("Código")},
                          {QStringLiteral("nome\"x"), QStringLiteral("Nome")}});
        grid->setQuery(query.get());
    }
    void TearDown() override
    {
        // The grid is detached from the query first, then the form and grid go before the query,
        // and the query before the connection it uses.
        grid->setQuery(nullptr);
        form.reset();
        query.reset();
        connection.reset();
        // Removes the handler the failing-reopen test installs, so later tests see errors as
        // usual.
        ui::Application::instance().clearExceptionHandler();
    }

    // Reads column 0 of every model row, which gives the codes in the order the grid shows them.
    QList<int> codes() const
    {
        QList<int> out;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            out << grid->model()->index(r, 0).data().toInt();
        return out;
    }

    std::unique_ptr<testsupport::TestDatabase> database;
    std::unique_ptr<db::Handle> handle;
    std::unique_ptr<db::Connection> connection;
    std::unique_ptr<FormWithControls<TF_Consult_Form5>> form;
    std::unique_ptr<db::Query> query;
    DBGrid *grid = nullptr;
};

}  // namespace

// The first title click appends the WHERE and ORDER BY marker lines after the query's own SQL. The
// second click rewrites only the ORDER BY line. Sorting by name, a, b, c gives codes 2, 3, 1.
TEST_P(OrderByTitle, AppendsTheMarkersThenReplacesOnlyTheOrderBy)
{
    form->CliqueTitulo(grid->column(1));
    EXPECT_EQ(query->sql(), (QStringList{"SELECT codigo, \"nome\"\"x\"", "  FROM ordem_teste", "/* Clausula WHERE */",
                                         "/* Clausula ORDER BY */", "ORDER BY \"nome\"\"x\""}));
    EXPECT_TRUE(query->active());
    EXPECT_EQ(codes(), (QList<int>{2, 3, 1}));

    form->CliqueTitulo(grid->column(0));
    EXPECT_EQ(query->sql(), (QStringList{"SELECT codigo, \"nome\"\"x\"", "  FROM ordem_teste", "/* Clausula WHERE */",
                                         "/* Clausula ORDER BY */", "ORDER BY \"codigo\""}));
    EXPECT_EQ(codes(), (QList<int>{1, 2, 3}));
}

// Dropping the table makes the reopen fail. The guard passes the exception to the handler, and
// afterwards the busy cursor must be gone and the query closed, while the SQL already holds the
// new ORDER BY.
TEST_P(OrderByTitle, AFailingReopenReachesTheHandlerWithTheCursorRestored)
{
    QString error;
    ui::Application::instance().setExceptionHandler(
        [&](QObject *, const std::exception &e) { error = QString::fromUtf8(e.what()); });
    handle->driver().executeScript(QStringLiteral("DROP TABLE ordem_teste"));
    ui::Application::guard(form.get(), [&]() { form->CliqueTitulo(grid->column(0)); });
    EXPECT_TRUE(error.contains(QStringLiteral("ordem_teste"))) << error.toStdString();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(query->active());
    EXPECT_EQ(query->sql().last(), QStringLiteral("ORDER BY \"codigo\""));
}

// Runs the fixture once for each engine, with EngineName giving each run a readable name.
INSTANTIATE_TEST_SUITE_P(Engines, OrderByTitle, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::EngineName{});
