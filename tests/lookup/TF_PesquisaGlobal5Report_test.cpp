// The report lookup driven as a user drives it, on each engine: the active
// filter with its two check boxes and red inactive rows, switched on by an
// "ativo" column and by nothing else, the list searched on show (null names
// missing, a single active row closing at once), the multiple selection
// with its buttons, ticks and double click, the result lists of the edge
// cases, a failing statement reported as an error, and the parameters put
// back after each use.
#include "lookup/TF_PesquisaGlobal5Report.h"

#include "tests/lookup/LookupFixture.h"

#include <QColor>

namespace {

// The "ativo" column is what switches the active filter on; it is not shown in the grid, which
// lists only "Código" and "Descrição".
const QString warehouses = QStringLiteral(
    "SELECT codigo_almoxarifado \"Código\", nome \"Descrição\", ativo FROM almoxarifado");
// With multiple selection on, the leading SEL column is shown untitled and holds the check boxes
// that ticks() reads. With no "ativo" column, the active filter stays hidden.
const QString selectable = QStringLiteral(
    "SELECT 0 SEL, codigo_almoxarifado \"Código\", nome \"Descrição\" FROM almoxarifado");

// Each test sets userActions before calling Open; the actions run while the dialog is on screen,
// and Open's return value is what they confirmed, or nullptr when nothing was confirmed.
class PesquisaGlobal5ReportTest : public LookupFixture {
protected:
    void SetUp() override
    {
        LookupFixture::SetUp();
        // A fresh dialog for each test, owned by the unique_ptr, so no state carries over from one
        // test to the next.
        dialog.reset(ui::Form::create<TF_PesquisaGlobal5Report>());
    }
    void TearDown() override
    {
        // The dialog is destroyed before the fixture's own teardown runs.
        dialog.reset();
        LookupFixture::TearDown();
    }

    // The codes as the grid lists them, top to bottom, after any search or filter.
    QStringList codes() const { return column(dialog->DBGrid1, QStringLiteral("Código")); }
    // One mark per grid row, from the check state of model column 0: "x" when ticked, "-"
    // otherwise. Five rows with only the first and fourth ticked read x, -, -, x, -.
    QStringList ticks() const
    {
        const QAbstractItemModel *model = dialog->DBGrid1->view()->model();
        QStringList t;
        for (int r = 0; r < model->rowCount(); ++r)
            t << (model->data(model->index(r, 0), Qt::CheckStateRole).toInt() == Qt::Checked ? "x" : "-");
        return t;
    }
    // The codes of the rows whose model column 2 is painted red, in row order. codes() is read
    // again for each red row.
    QStringList redRows() const
    {
        const QAbstractItemModel *model = dialog->DBGrid1->view()->model();
        QStringList red;
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->data(model->index(r, 2), Qt::ForegroundRole).value<QColor>() == QColor(Qt::red))
                red << codes().at(r);
        return red;
    }
    // Space on the check box of a row, as the keyboard ticks it.
    void toggleRow(int row)
    {
        QTableView *view = dialog->DBGrid1->view();
        // The current index is put on column 0, the check box column, so Space toggles the tick
        // rather than acting on a text cell.
        view->setCurrentIndex(view->model()->index(row, 0));
        QTest::keyClick(view, Qt::Key_Space);
    }
    std::unique_ptr<QStringList> openSelectable()
    {
        // Both parameters are set again on every call, because Open puts the parameters back to
        // their defaults after each use.
        dialog->parametrosPesquisa.Sql = selectable;
        dialog->parametrosPesquisa.utilizaMultiplasSelecao = true;
        return dialog->Open();
    }

    std::unique_ptr<TF_PesquisaGlobal5Report> dialog;
};

// Warehouses 3 and 6 are the inactive rows. The filter starts on active rows only, and ticking
// "Inativos" adds 3 and 6, painted red. Unticking "Ativos" leaves only those two. Unticking
// "Inativos" as well is refused with a message: the check box keeps its state, the grid keeps its
// rows and the dialog stays open.
TEST_P(PesquisaGlobal5ReportTest, TheActiveFilterStartsWithActiveRowsAndFollowsItsCheckBoxes)
{
    userActions = [&]() {
        EXPECT_TRUE(dialog->pnlAtivo->isVisible());
        EXPECT_EQ(visibleTitles(dialog->DBGrid1), (QStringList{"Código", "Descrição"}));
        // Warehouse 5 is active but has no name, and the first search
        // compares the name.
        EXPECT_EQ(codes(), (QStringList{"1", "2", "4"}));
        // With only active rows listed, no row is red.
        EXPECT_EQ(redRows(), QStringList{});

        QTest::mouseClick(dialog->chkInativos, Qt::LeftButton);
        EXPECT_EQ(codes(), (QStringList{"1", "2", "3", "4", "6"}));
        EXPECT_EQ(redRows(), (QStringList{"3", "6"}));

        QTest::mouseClick(dialog->chkAtivos, Qt::LeftButton);
        EXPECT_EQ(codes(), (QStringList{"3", "6"}));

        QTest::mouseClick(dialog->chkInativos, Qt::LeftButton);
        EXPECT_EQ(messages, std::vector<QString>{"Informe uma das situações, \"Ativo\" ou \"Inativo\" !"});
        EXPECT_EQ(codes(), (QStringList{"3", "6"}));
        EXPECT_TRUE(dialog->isVisible());
    };
    dialog->parametrosPesquisa.Sql = warehouses;
    // The actions never confirm a row, so Open gives nullptr.
    EXPECT_EQ(dialog->Open(), nullptr);
}

TEST_P(PesquisaGlobal5ReportTest, OnlyAnAtivoColumnSwitchesTheActiveFilterOn)
{
    struct Case {
        const char *name;
        QString sql;
        bool activeFilter;
        QStringList shown;  // codes listed on show
    };
    // Only a selected column named "ativo" counts. A condition on ativo filters the rows without
    // the panel, so the list is 1, 2 and 4. A table alias "ativos" is not a column, so every named
    // row is listed. A column aliased "Ativo" does switch the filter on, and the list starts with
    // the active rows only.
    const std::vector<Case> cases = {
        {"named in the condition only",
         QStringLiteral("SELECT codigo_almoxarifado \"Código\", nome \"Descrição\" FROM almoxarifado "
                        "WHERE ativo = 1"),
         false, {"1", "2", "4"}},
        {"named in a table alias only",
         QStringLiteral("SELECT ativos.codigo_almoxarifado \"Código\", ativos.nome \"Descrição\" "
                        "FROM almoxarifado ativos"),
         false, {"1", "2", "3", "4", "6"}},
        // The filter names the column exactly as the statement spells it.
        {"a column spelt in mixed case",
         QStringLiteral("SELECT codigo_almoxarifado \"Código\", nome \"Descrição\", ativo \"Ativo\" "
                        "FROM almoxarifado"),
         true, {"1", "2", "4"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // This flag proves that the dialog really showed for each case, so the checks inside the
        // actions did run.
        bool shown = false;
        userActions = [&]() {
            shown = true;
            EXPECT_EQ(dialog->pnlAtivo->isVisible(), c.activeFilter);
            EXPECT_EQ(visibleTitles(dialog->DBGrid1), (QStringList{"Código", "Descrição"}));
            EXPECT_EQ(codes(), c.shown);
        };
        dialog->parametrosPesquisa.Sql = c.sql;
        EXPECT_EQ(dialog->Open(), nullptr);
        EXPECT_TRUE(shown);
    }
}

TEST_P(PesquisaGlobal5ReportTest, AStatementWithOneActiveRowClosesOnOpenWithThatRow)
{
    // The flag starts true, so it turns false only if the actions find the dialog already hidden.
    bool openOnScreen = true;
    userActions = [&]() {
        // This lets a pending close take effect before the visibility is read.
        QApplication::processEvents();
        openOnScreen = dialog->isVisible();
    };
    // Warehouse 3 is inactive and 4 is active. The filter starts on active rows, which leaves one
    // row, so the dialog closes by itself and returns "4".
    dialog->parametrosPesquisa.Sql = warehouses + QStringLiteral(" WHERE codigo_almoxarifado IN (3, 4)");
    const std::unique_ptr<QStringList> result = dialog->Open();
    EXPECT_FALSE(openOnScreen);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(*result, QStringList{"4"});
}

TEST_P(PesquisaGlobal5ReportTest, SingleChoiceReturnsTheCurrentRowOrOneEmptyTextForAnEmptyGrid)
{
    userActions = [&]() {
        QTest::keyClick(dialog->DBGrid1->view(), Qt::Key_Down);
        QTest::keyClick(dialog->DBGrid1->view(), Qt::Key_Return);
    };
    dialog->parametrosPesquisa.Sql = warehouses;
    // With ResultField 2, the result comes from the second column. Down moves from code 1 to code
    // 2, so the result is that warehouse's name.
    dialog->parametrosPesquisa.ResultField = db::Variant::fromInteger(2);
    std::unique_ptr<QStringList> result = dialog->Open();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(*result, QStringList{"D'Ávila Norte"});

    // "zzz" matches nothing. OK on the empty grid gives a list holding one empty text, where the
    // grid lookup gives null.
    userActions = [&]() {
        typeText(dialog->Word_Search, QStringLiteral("zzz"));
        QTest::keyClick(dialog->Word_Search, Qt::Key_Return);
        EXPECT_TRUE(codes().isEmpty());
        dialog->B_OK->click();
    };
    // The Sql is set again because the earlier Open cleared it.
    dialog->parametrosPesquisa.Sql = warehouses;
    result = dialog->Open();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(*result, QStringList{""});
}

TEST_P(PesquisaGlobal5ReportTest, TickAllThenInvertConfirmsNothing)
{
    userActions = [&]() {
        EXPECT_TRUE(dialog->pnlMultiplasSelecao->isVisible());
        EXPECT_FALSE(dialog->pnlAtivo->isVisible());
        EXPECT_EQ(visibleTitles(dialog->DBGrid1), (QStringList{"", "Código", "Descrição"}));
        EXPECT_EQ(codes(), (QStringList{"1", "2", "3", "4", "6"}));
        dialog->b_SelecionarTodos->click();
        EXPECT_EQ(ticks(), (QStringList{"x", "x", "x", "x", "x"}));
        dialog->b_InverterSelecao->click();
        EXPECT_EQ(ticks(), (QStringList{"-", "-", "-", "-", "-"}));
        dialog->B_OK->click();
    };
    const std::unique_ptr<QStringList> result = openSelectable();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->isEmpty());
}

// Trace: ticking rows 3 and 0 gives x--x-. F3 searches again and drops every tick. Ticking row 2
// and inverting gives xx-xx, and unticking row 0 gives -x-xx. The double click on row 2 ticks it,
// giving -xxxx. The result holds the codes of the ticked rows in row order: 2, 3, 4 and 6.
TEST_P(PesquisaGlobal5ReportTest, TickedRowsComeBackInRowOrderAndASearchDropsTheTicks)
{
    userActions = [&]() {
        toggleRow(3);
        toggleRow(0);
        EXPECT_EQ(ticks(), (QStringList{"x", "-", "-", "x", "-"}));
        // F3 in the search box runs the search again, which reloads the rows without their ticks.
        QTest::keyClick(dialog->Word_Search, Qt::Key_F3);
        EXPECT_EQ(ticks(), (QStringList{"-", "-", "-", "-", "-"}));
        toggleRow(2);
        dialog->b_InverterSelecao->click();
        EXPECT_EQ(ticks(), (QStringList{"x", "x", "-", "x", "x"}));
        toggleRow(0);
        // The double click ticks its row before confirming.
        QTableView *view = dialog->DBGrid1->view();
        // The cell is in column 1, not the check box column, so the tick comes from the double
        // click's own handling.
        const QRect cell = view->visualRect(view->model()->index(2, 1));
        // A double click arrives as a click followed by the double click.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    };
    const std::unique_ptr<QStringList> result = openSelectable();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(*result, (QStringList{"2", "3", "4", "6"}));
}

// "norte" leaves one row, code 2. Even with multiple selection, that single row closes the dialog
// at once, and it is returned although it was never ticked.
TEST_P(PesquisaGlobal5ReportTest, AOneRowResultIsReturnedUnticked)
{
    userActions = [&]() {
        typeText(dialog->Word_Search, QStringLiteral("norte"));
        QTest::keyClick(dialog->Word_Search, Qt::Key_Return);
        EXPECT_FALSE(dialog->isVisible());
    };
    const std::unique_ptr<QStringList> result = openSelectable();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(*result, QStringList{"2"});
}

// Non-default parameters are set, then Escape cancels, so Open gives nullptr.
TEST_P(PesquisaGlobal5ReportTest, CancelPutsTheParametersBackSoTheNextCallStartsFromTheDefaults)
{
    userActions = [&]() { QTest::keyClick(dialog->DBGrid1->view(), Qt::Key_Escape); };
    dialog->parametrosPesquisa.DefaultField = db::Variant::fromInteger(1);
    dialog->parametrosPesquisa.DefaultOperator = db::Variant::fromInteger(1);
    dialog->parametrosPesquisa.ResultField = db::Variant::fromInteger(2);
    EXPECT_EQ(openSelectable(), nullptr);

    // After the cancel, every parameter is back at its default: no statement, ResultField 1,
    // DefaultField 2, DefaultOperator 3, no active column and no multiple selection.
    const TParametrosPesquisa &p = dialog->parametrosPesquisa;
    EXPECT_TRUE(p.Sql.isEmpty());
    EXPECT_EQ(p.ResultField.toInt(), 1);
    EXPECT_EQ(p.DefaultField.toInt(), 2);
    EXPECT_EQ(p.DefaultOperator.toInt(), 3);
    EXPECT_TRUE(p.nomeCampoAtivo.isEmpty());
    EXPECT_FALSE(p.utilizaMultiplasSelecao);

    // The defaults show in the next use: the search column is "Descrição" and the comparison is
    // "Contendo". ResultField 1 returns the code, so Down from code 1 confirms "2".
    userActions = [&]() {
        EXPECT_FALSE(dialog->pnlMultiplasSelecao->isVisible());
        EXPECT_EQ(dialog->ComboBox1->currentText(), QStringLiteral("Descrição"));
        EXPECT_EQ(dialog->ComboBox2->currentText(), QStringLiteral("Contendo"));
        QTest::keyClick(dialog->DBGrid1->view(), Qt::Key_Down);
        QTest::keyClick(dialog->DBGrid1->view(), Qt::Key_Return);
    };
    dialog->parametrosPesquisa.Sql = warehouses;
    const std::unique_ptr<QStringList> result = dialog->Open();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(*result, QStringList{"2"});
}

// The failing statement never reaches the screen. Open gives nullptr, the engine error is recorded
// once with no message box, and the parameters are still put back, multiple selection included.
TEST_P(PesquisaGlobal5ReportTest, AStatementThatFailsReachesTheErrorHandlerAndGivesNone)
{
    bool shown = false;
    userActions = [&]() { shown = true; };
    dialog->parametrosPesquisa.Sql = QStringLiteral("SELECT nada FROM tabela_inexistente");
    dialog->parametrosPesquisa.utilizaMultiplasSelecao = true;
    EXPECT_EQ(dialog->Open(), nullptr);
    EXPECT_FALSE(shown);
    // The engine's own text, which names the table; the error dialog makes
    // the user's sentence of it.
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_TRUE(errors.front().contains(QStringLiteral("tabela_inexistente"))) << errors.front().toStdString();
    // The recorded error is cleared once it has been checked.
    errors.clear();
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(dialog->parametrosPesquisa.utilizaMultiplasSelecao);
}

// Every test runs once per engine given by testsupport::engines(), and EngineName names each
// instance.
INSTANTIATE_TEST_SUITE_P(Engines, PesquisaGlobal5ReportTest, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::EngineName{});

}  // namespace
