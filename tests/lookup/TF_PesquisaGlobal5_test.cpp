// The grid lookup driven as a user drives it, on each engine: the search by
// column, comparison and case option (a quote in the value, exact case and
// accented letters alike on both engines, numbers and dates compared as
// themselves, a value with quotes and backslashes that stays a value, an
// empty search box), the single-row confirmation, an empty grid confirmed,
// title clicks that keep the search, the hidden ROWID column and the mode
// without a search panel.
#include "lookup/TF_PesquisaGlobal5.h"

#include "tests/lookup/LookupFixture.h"

namespace {

// Without an "ativo" column there is no active filter. Warehouse 5 has a null name, so name
// searches never list it.
const QString warehouses = QStringLiteral(
    "SELECT codigo_almoxarifado \"Código\", nome \"Descrição\" FROM almoxarifado");

// One scripted search. caseOption chooses which of the three case radio buttons is clicked.
struct SearchCase {
    const char *name;
    const char *column;
    const char *comparison;
    CaseOption caseOption;
    const char *value;
    // Codes left in the grid, in statement order; exactly one is the
    // confirmed result.
    QStringList expected;
};

class PesquisaGlobal5Test : public LookupFixture {
protected:
    void SetUp() override
    {
        LookupFixture::SetUp();
        // A fresh dialog for each test, owned by the unique_ptr.
        dialog.reset(ui::Form::create<TF_PesquisaGlobal5>());
    }
    void TearDown() override
    {
        // The dialog is destroyed before the fixture's own teardown.
        dialog.reset();
        LookupFixture::TearDown();
    }

    // Chooses the column, comparison and case option, types the value and
    // presses Enter in the search box.
    void searchFor(const QString &columnName, const QString &comparison, QRadioButton *caseOption,
                   const QString &value)
    {
        // setCurrentText picks the entry whose text matches, so the column and the comparison are
        // chosen by their shown names.
        dialog->ComboBox1->setCurrentText(columnName);
        dialog->ComboBox2->setCurrentText(comparison);
        QTest::mouseClick(caseOption, Qt::LeftButton);
        // The box is cleared first, so the text from an earlier search does not join the new
        // value.
        dialog->Word_Search->clear();
        typeText(dialog->Word_Search, value);
        QTest::keyClick(dialog->Word_Search, Qt::Key_Return);
    }
    QStringList codes() const { return column(dialog->DBGrid1, QStringLiteral("Código")); }
    // Clicks every header section whose title matches, 5 pixels inside its left edge and at half
    // the header's height, so the click lands on that section.
    void clickTitle(const QString &title)
    {
        QHeaderView *header = dialog->DBGrid1->view()->horizontalHeader();
        const QAbstractItemModel *model = dialog->DBGrid1->view()->model();
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == title)
                QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                                  QPoint(header->sectionViewportPosition(c) + 5, header->height() / 2));
    }
    // Column 1, "Código", is what Open returns, which is why the results compare against codes.
    db::Variant openWarehouses(pgStyle style = pgWordSearch, const QString &order = QString())
    {
        return dialog->Open(warehouses, 1, 2, 3, style, order);
    }
    // One use of the dialog per case, over sql ordered by order (its own
    // order when empty): the search as the case says, then the codes left
    // in the grid, or the code the single-row confirmation returned.
    void checkSearches(const QString &sql, const QString &order, const std::vector<SearchCase> &cases);

    std::unique_ptr<TF_PesquisaGlobal5> dialog;
};


// A case with exactly one expected code must close the dialog by itself and return that code. Any
// other count, none included, leaves the dialog open. Its grid is read, and since the actions
// never confirm, the result is null.
void PesquisaGlobal5Test::checkSearches(const QString &sql, const QString &order,
                                        const std::vector<SearchCase> &cases)
{
    for (const SearchCase &c : cases) {
        SCOPED_TRACE(c.name);
        QStringList shown;
        bool closedAtOnce = false;
        userActions = [&]() {
            QRadioButton *radio = c.caseOption == CaseOption::Maiusculas   ? dialog->RadioMaiuscula
                                  : c.caseOption == CaseOption::Minusculas ? dialog->RadioMinuscula
                                                                           : dialog->RadioIdentico;
            searchFor(QString::fromUtf8(c.column), QString::fromUtf8(c.comparison), radio,
                      QString::fromUtf8(c.value));
            // Visibility right after Enter tells whether the single-row confirmation closed the
            // dialog.
            closedAtOnce = !dialog->isVisible();
            if (!closedAtOnce)
                shown = codes();
        };
        // The order argument is passed through, so the grid order that shown is compared against
        // comes from the caller.
        const db::Variant result = dialog->Open(sql, 1, 2, 3, pgWordSearch, order);
        if (c.expected.size() == 1) {
            EXPECT_TRUE(closedAtOnce);
            EXPECT_EQ(result.toText(), c.expected.front());
        } else {
            EXPECT_FALSE(closedAtOnce);
            EXPECT_EQ(shown, c.expected);
            EXPECT_TRUE(result.isNull());
        }
    }
}

// Traces: "cent" in capitals finds 1, 4 and 6. Ending in "l", exact case, finds 1 and 3 but not 6,
// whose name ends in a capital L. Blanks around "Centro" are dropped, which finds only 4. "<" on
// the code compares numbers, giving 1 and 2. "<>" leaves out warehouse 1 and the null name 5.
TEST_P(PesquisaGlobal5Test, SearchesByColumnComparisonAndCaseAsTheUserChose)
{
    checkSearches(warehouses, QString(), {
        {"containing, capitals", "Descrição", "Contendo", CaseOption::Maiusculas, "cent", {"1", "4", "6"}},
        // Exact case: SQLite's LIKE would also find "Central" and "Centro Leste".
        {"containing, exact", "Descrição", "Contendo", CaseOption::Identico, "CENT", {"6"}},
        {"starting, exact, wrong case", "Descrição", "Iniciado", CaseOption::Identico, "cent", {}},
        {"starting, small letters", "Descrição", "Iniciado", CaseOption::Minusculas, "CENT", {"1", "4"}},
        {"ending, small letters", "Descrição", "Finalizado", CaseOption::Minusculas, "L", {"1", "3", "6"}},
        {"ending, exact", "Descrição", "Finalizado", CaseOption::Identico, "l", {"1", "3"}},
        {"ending, exact, longer than the text", "Descrição", "Finalizado", CaseOption::Identico,
         "Um Central", {}},
        {"a quote in the value", "Descrição", "Contendo", CaseOption::Maiusculas, "d'", {"2"}},
        {"blanks around the value", "Descrição", "Iniciado", CaseOption::Identico, "  Centro ", {"4"}},
        // Only a to z of the typed value change case, while the column's
        // accented letters change with the rest of it, on both engines.
        {"accented small letters, small letters", "Descrição", "Contendo", CaseOption::Minusculas, "DEPóSITO",
         {"3"}},
        {"accented small letters, capitals", "Descrição", "Contendo", CaseOption::Maiusculas, "DEPóSITO", {}},
        {"accented capitals, capitals", "Descrição", "Contendo", CaseOption::Maiusculas, "depÓsito", {"3"}},
        {"accented capitals, small letters", "Descrição", "Iniciado", CaseOption::Minusculas, "d'Ávila", {}},
        {"equal on a number", "Código", "=", CaseOption::Identico, "4", {"4"}},
        {"less than on a number, capitals", "Código", "<", CaseOption::Maiusculas, "3", {"1", "2"}},
        {"not equal", "Descrição", "<>", CaseOption::Identico, "Central", {"2", "3", "4", "6"}},
    });
}

// Ordering by "Código" keeps the grid in numeric code order. Traces: below 3 leaves only 2; cost
// up to 10 takes 9.5 and 10, codes 2 and 3; after 15/01/2024 takes March and February, codes 3 and
// 25. Dates are typed day/month/year.
TEST_P(PesquisaGlobal5Test, NumbersAndDatesCompareAsThemselvesUnderEveryCaseOption)
{
    // As text, "10" and "25" sort before "3", "9.5" after "10", and
    // "2023-12-01" after "01/01/2024".
    exec(QStringLiteral("INSERT INTO custo_medio (sequencial_produto, codigo_empresa, codigo_almoxarifado, data, "
                        "custo_unitario) VALUES (2, 1, 1, '2024-01-15 00:00:00', 9.5), "
                        "(3, 1, 1, '2024-03-01 00:00:00', 10), (10, 1, 1, '2023-12-01 00:00:00', 100), "
                        "(25, 1, 1, '2024-02-10 00:00:00', 25.5)"));
    const QString costs = QStringLiteral(
        "SELECT sequencial_produto \"Código\", data \"Data\", custo_unitario \"Custo\" FROM custo_medio");
    checkSearches(costs, QStringLiteral("Código"), {
        {"less than on a number, capitals", "Código", "<", CaseOption::Maiusculas, "3", {"2"}},
        {"at least a number, small letters", "Código", ">=", CaseOption::Minusculas, "10", {"10", "25"}},
        {"at most a decimal number, capitals", "Custo", "<=", CaseOption::Maiusculas, "10", {"2", "3"}},
        {"after a date, small letters", "Data", ">", CaseOption::Minusculas, "15/01/2024", {"3", "25"}},
        {"before a date, capitals", "Data", "<", CaseOption::Maiusculas, "01/01/2024", {"10"}},
        {"on a date, capitals", "Data", "=", CaseOption::Maiusculas, "15/01/2024", {"2"}},
        {"before a date, exact", "Data", "<", CaseOption::Identico, "01/01/2024", {"10"}},
        // Patterns still read the number as its digits.
        {"number starting with, capitals", "Código", "Iniciado", CaseOption::Maiusculas, "2", {"2", "25"}},
    });
}

TEST_P(PesquisaGlobal5Test, AValueWithQuotesAndBackslashesIsOnlyEverAValue)
{
    // The name is stored through a bound parameter, so the quotes and the backslash reach the
    // table exactly as written.
    db::Query insert(QStringLiteral("Data_Base"));
    insert.setSqlText(
        QStringLiteral("INSERT INTO almoxarifado (codigo_almoxarifado, nome, ativo) VALUES (7, :nome, 1)"));
    insert.paramByName(QStringLiteral("nome")).setText(QStringLiteral("Sala 3\\B 'Anexo'"));
    insert.execSQL();
    // A server that reads a backslash in a literal as an escape: a value
    // spliced into the statement would end its literal early there.
    if (GetParam() == testsupport::Engine::Postgres)
        exec(QStringLiteral("SET standard_conforming_strings = off"));
    // Each matching case finds only warehouse 7. The last value, if it became part of the
    // statement, would be a condition true for every row; kept as a value, it matches nothing.
    checkSearches(warehouses, QString(), {
        {"containing, capitals", "Descrição", "Contendo", CaseOption::Maiusculas, "3\\b 'a", {"7"}},
        {"starting, exact", "Descrição", "Iniciado", CaseOption::Identico, "Sala 3\\B '", {"7"}},
        {"ending, small letters", "Descrição", "Finalizado", CaseOption::Minusculas, "\\B 'ANEXO'", {"7"}},
        {"equal, exact", "Descrição", "=", CaseOption::Identico, "Sala 3\\B 'Anexo'", {"7"}},
        {"at least, capitals", "Descrição", ">=", CaseOption::Maiusculas, "SALA 3\\", {"7"}},
        {"a condition of its own", "Descrição", "=", CaseOption::Identico, "\\' OR 1=1 --", {}},
    });
}

// "cent" leaves 1, 4 and 6, with the first row current and the focus in the grid. Down then Return
// confirms the second row, code 4.
TEST_P(PesquisaGlobal5Test, SeveralRowsFoundLeaveTheFirstOneCurrentAndTheFocusInTheGrid)
{
    userActions = [&]() {
        searchFor(QStringLiteral("Descrição"), QStringLiteral("Contendo"), dialog->RadioMaiuscula,
                  QStringLiteral("cent"));
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->currentRow(), 0);
        EXPECT_TRUE(dialog->DBGrid1->view()->hasFocus());
        QTest::keyClick(dialog->DBGrid1->view(), Qt::Key_Down);
        QTest::keyClick(dialog->DBGrid1->view(), Qt::Key_Return);
    };
    EXPECT_EQ(openWarehouses().toText(), QStringLiteral("4"));
}

// OK on an empty grid and Escape both give a null result.
TEST_P(PesquisaGlobal5Test, ConfirmingAnEmptyGridReturnsNullLikeCancelling)
{
    userActions = [&]() {
        searchFor(QStringLiteral("Descrição"), QStringLiteral("Contendo"), dialog->RadioMaiuscula,
                  QStringLiteral("zzz"));
        EXPECT_EQ(dialog->DBGrid1->view()->model()->rowCount(), 0);
        dialog->B_OK->click();
    };
    EXPECT_TRUE(openWarehouses().isNull());
    userActions = [&]() { QTest::keyClick(dialog->DBGrid1->view(), Qt::Key_Escape); };
    EXPECT_TRUE(openWarehouses().isNull());
}

// With the box empty, the button is disabled but F3 still searches. The empty value matches every
// non-null name. Typing a character enables the button again.
TEST_P(PesquisaGlobal5Test, AnEmptySearchBoxDisablesTheButtonButF3FindsEveryNamedRow)
{
    userActions = [&]() {
        dialog->Word_Search->clear();
        EXPECT_FALSE(dialog->B_Localiza->isEnabled());
        dialog->ComboBox1->setCurrentText(QStringLiteral("Descrição"));
        QTest::keyClick(dialog->Word_Search, Qt::Key_F3);
        // Warehouse 5 has no name and so never matches.
        EXPECT_EQ(codes(), (QStringList{"1", "2", "3", "4", "6"}));
        QTest::keyClicks(dialog->Word_Search, QStringLiteral("x"));
        EXPECT_TRUE(dialog->B_Localiza->isEnabled());
    };
    openWarehouses();
}

// Traces: the search leaves 1, 4 and 6, and sorting by name orders them 6, 1, 4. A new search
// keeps that name order, giving 6, 1, 3. Sorting by code then gives 1, 3, 6, without losing the
// search.
TEST_P(PesquisaGlobal5Test, ATitleClickKeepsTheSearchAndASearchKeepsTheOrder)
{
    userActions = [&]() {
        searchFor(QStringLiteral("Descrição"), QStringLiteral("Contendo"), dialog->RadioMaiuscula,
                  QStringLiteral("cent"));
        clickTitle(QStringLiteral("Descrição"));
        EXPECT_EQ(codes(), (QStringList{"6", "1", "4"}));
        searchFor(QStringLiteral("Descrição"), QStringLiteral("Finalizado"), dialog->RadioMinuscula,
                  QStringLiteral("l"));
        EXPECT_EQ(codes(), (QStringList{"6", "1", "3"}));
        clickTitle(QStringLiteral("Código"));
        EXPECT_EQ(codes(), (QStringList{"1", "3", "6"}));
    };
    openWarehouses();
}

// A column titled ROWID stays out of the grid and out of the column list. As result column 1 it
// still returns the code, 2 for "norte".
TEST_P(PesquisaGlobal5Test, ARowidColumnIsNeitherShownNorSearchedButCanBeReturned)
{
    const QString sql = QStringLiteral(
        "SELECT codigo_almoxarifado \"ROWID\", nome \"Descrição\" FROM almoxarifado");
    QStringList titles, entries;
    userActions = [&]() {
        titles = visibleTitles(dialog->DBGrid1);
        for (int i = 0; i < dialog->ComboBox1->count(); ++i)
            entries << dialog->ComboBox1->itemText(i);
        // Preselected by its position among all columns, before ROWID left.
        EXPECT_EQ(dialog->ComboBox1->currentText(), QStringLiteral("Descrição"));
        QTest::keyClicks(dialog->Word_Search, QStringLiteral("norte"));
        QTest::keyClick(dialog->Word_Search, Qt::Key_Return);
    };
    const db::Variant result = dialog->Open(sql, 1, 2, 3, pgWordSearch, QString());
    EXPECT_EQ(titles, QStringList{"Descrição"});
    EXPECT_EQ(entries, QStringList{"Descrição"});
    EXPECT_EQ(result.toText(), QStringLiteral("2"));
}

// pgSingle hides the search panel and leaves the focus in the grid. F3 does not filter, so all six
// rows, 5 included, stay listed. An order with blanks around the title is accepted. Two Downs from
// code 1 confirm code 3.
TEST_P(PesquisaGlobal5Test, WithoutSearchPanelTheGridHasTheFocusAndF3DoesNothing)
{
    userActions = [&]() {
        EXPECT_FALSE(dialog->Panel1->isVisible());
        EXPECT_TRUE(dialog->DBGrid1->view()->hasFocus());
        QTest::keyClick(dialog->DBGrid1->view(), Qt::Key_F3);
        EXPECT_EQ(codes(), (QStringList{"1", "2", "3", "4", "5", "6"}));
        QTest::keyClick(dialog->DBGrid1->view(), Qt::Key_Down);
        QTest::keyClick(dialog->DBGrid1->view(), Qt::Key_Down);
        QTest::keyClick(dialog->DBGrid1->view(), Qt::Key_Return);
    };
    EXPECT_EQ(openWarehouses(pgSingle, QStringLiteral(" Código ")).toText(), QStringLiteral("3"));
}

// The second use is unfiltered, with all six rows. The earlier text is selected and the case
// option is kept. The comparison now follows the new operator argument 1, which shows as
// "Iniciado".
TEST_P(PesquisaGlobal5Test, TheNextUseStartsUnfilteredWithTheEarlierTextSelected)
{
    userActions = [&]() {
        searchFor(QStringLiteral("Descrição"), QStringLiteral("Contendo"), dialog->RadioMinuscula,
                  QStringLiteral("cent"));
    };
    openWarehouses();
    userActions = [&]() {
        EXPECT_EQ(codes().size(), 6);
        EXPECT_EQ(dialog->Word_Search->selectedText(), QStringLiteral("cent"));
        EXPECT_TRUE(dialog->RadioMinuscula->isChecked());
        EXPECT_EQ(dialog->ComboBox2->currentText(), QStringLiteral("Iniciado"));
    };
    dialog->Open(warehouses, 1, 2, 1, pgWordSearch, QString());
}

// Open throws before the actions run, and the query is left closed.
TEST_P(PesquisaGlobal5Test, AStatementThatFailsToOpenThrowsBeforeTheDialogShows)
{
    bool shown = false;
    userActions = [&]() { shown = true; };
    EXPECT_ANY_THROW(dialog->Open(QStringLiteral("SELECT nada FROM tabela_inexistente"), 1, 1, 1, pgWordSearch,
                                  QString()));
    EXPECT_FALSE(shown);
    EXPECT_FALSE(dialog->Query.active());
}

// Every test runs once per engine given by testsupport::engines().
INSTANTIATE_TEST_SUITE_P(Engines, PesquisaGlobal5Test, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::EngineName{});

}  // namespace
