// The two older lookups, by what sets them apart from the grid lookup, on
// each engine.  TF_PesquisaGlobal2: "Contendo" first, the search button
// always enabled, no single-row confirmation, ROWID shown and listed.
// TF_PesquisaGlobal: the bound search pattern by mode, title clicks that
// alternate the direction and keep the search, a refused order that brings
// back the earlier statement, and the values of the confirmed row.
#include "lookup/TF_PesquisaGlobal.h"
#include "lookup/TF_PesquisaGlobal2.h"

#include "tests/lookup/LookupFixture.h"

namespace {

class OlderLookupsTest : public LookupFixture {
protected:
    static QStringList entries(const QComboBox *box)
    {
        QStringList e;
        for (int i = 0; i < box->count(); ++i)
            e << box->itemText(i);
        return e;
    }
    static void clickTitle(DBGrid *grid, int column)
    {
        QHeaderView *header = grid->view()->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    }
};

TEST_P(OlderLookupsTest, PesquisaGlobal2SearchesWithoutConfirmingASingleRow)
{
    std::unique_ptr<TF_PesquisaGlobal2> dialog(ui::Form::create<TF_PesquisaGlobal2>());
    userActions = [&]() {
        EXPECT_EQ(visibleTitles(dialog->DBGrid1), (QStringList{"ROWID", "Descrição"}));
        EXPECT_EQ(entries(dialog->ComboBox1), (QStringList{"ROWID", "Descrição"}));
        EXPECT_EQ(entries(dialog->ComboBox2),
                  (QStringList{"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"}));
        EXPECT_EQ(dialog->ComboBox2->currentText(), QStringLiteral("Contendo"));
        EXPECT_TRUE(dialog->Word_Search->hasFocus());
        EXPECT_TRUE(dialog->B_Pesquisa->isEnabled());
        typeText(dialog->Word_Search, QStringLiteral("d'"));
        QTest::keyClick(dialog->Word_Search, Qt::Key_Return);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(column(dialog->DBGrid1, QStringLiteral("ROWID")), QStringList{"2"});
        QTest::keyClick(dialog->DBGrid1->view(), Qt::Key_Return);
    };
    const db::Variant result = dialog->Open(
        QStringLiteral("SELECT codigo_almoxarifado \"ROWID\", nome \"Descrição\" FROM almoxarifado"), 2, 2, 1,
        pgWordSearch);
    EXPECT_EQ(result.toText(), QStringLiteral("D'Ávila Norte"));
}

TEST_P(OlderLookupsTest, PesquisaGlobalBindsThePatternOfTheChosenModeAndKeepsItWhenOrdering)
{
    std::unique_ptr<TF_PesquisaGlobal> dialog(ui::Form::create<TF_PesquisaGlobal>());
    dialog->Query.setSqlText(QStringLiteral("SELECT codigo_almoxarifado \"Código\", nome \"Descrição\" "
                                            "FROM almoxarifado WHERE UPPER(nome) LIKE :WordSearch"));
    dialog->ResultField = 2;
    dialog->WordSearch = true;
    userActions = [&]() {
        const auto codes = [&]() { return column(dialog->DBGrid1, QStringLiteral("Código")); };
        // The empty box gives "%%": every named warehouse.
        EXPECT_EQ(codes().size(), 5);
        QTest::mouseClick(dialog->RadioIniciado, Qt::LeftButton);
        typeText(dialog->Word_Search, QStringLiteral(" cen "));
        QTest::keyClick(dialog->Word_Search, Qt::Key_Return);
        EXPECT_EQ(codes(), (QStringList{"1", "4"}));
        clickTitle(dialog->DBGrid1, 0);
        EXPECT_EQ(codes(), (QStringList{"1", "4"}));
        clickTitle(dialog->DBGrid1, 0);
        EXPECT_EQ(codes(), (QStringList{"4", "1"}));
        QTest::mouseClick(dialog->RadioFinalizado, Qt::LeftButton);
        dialog->Word_Search->clear();
        typeText(dialog->Word_Search, QStringLiteral("l"));
        QTest::keyClick(dialog->Word_Search, Qt::Key_F3);
        // "Almoxarifado CENTRAL", "Central", "depósito sul", still descending.
        EXPECT_EQ(codes(), (QStringList{"6", "3", "1"}));
        QTest::keyClick(dialog->DBGrid1->view(), Qt::Key_Down);
        QTest::keyClick(dialog->DBGrid1->view(), Qt::Key_Return);
    };
    EXPECT_EQ(dialog->Open().toText(), QStringLiteral("depósito sul"));
    EXPECT_EQ(dialog->GetResults(1).toText(), QStringLiteral("3"));
    EXPECT_EQ(dialog->GetResults(2).toText(), QStringLiteral("depósito sul"));

    // Cancelling keeps the values of the last confirmed row; the box starts empty.
    userActions = [&]() { EXPECT_TRUE(dialog->Word_Search->text().isEmpty()); };
    EXPECT_TRUE(dialog->Open().isNull());
    EXPECT_EQ(dialog->GetResults(1).toText(), QStringLiteral("3"));
}

TEST_P(OlderLookupsTest, PesquisaGlobalBringsBackTheStatementWhenTheOrderIsRefused)
{
    std::unique_ptr<TF_PesquisaGlobal> dialog(ui::Form::create<TF_PesquisaGlobal>());
    // The "order by" inside the string is taken for the statement's own, so
    // the order line lands inside the literal and the statement breaks.
    const QString sql = QStringLiteral("SELECT codigo_almoxarifado \"Código\" FROM almoxarifado "
                                       "WHERE nome LIKE :WordSearch AND 'x' <> 'order by'");
    dialog->Query.setSqlText(sql);
    dialog->WordSearch = false;
    userActions = [&]() {
        EXPECT_FALSE(dialog->Panel1->isVisible());
        EXPECT_FALSE(dialog->Localizar1->isEnabled());
        dialog->Query.close();
        dialog->Query.paramByName(QStringLiteral("WordSearch")).setText(QStringLiteral("%sul"));
        dialog->Query.open();
        dialog->DBGrid1->refresh();
        clickTitle(dialog->DBGrid1, 0);
        EXPECT_EQ(messages, std::vector<QString>{"Erro no filtro!"});
        EXPECT_EQ(dialog->Query.sqlText().trimmed(), sql);
        EXPECT_EQ(column(dialog->DBGrid1, QStringLiteral("Código")), QStringList{"3"});
    };
    dialog->Open();
}

INSTANTIATE_TEST_SUITE_P(Engines, OlderLookupsTest, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::EngineName{});

}  // namespace
