// The sales-results form's filter panel driven with keys and clicks on each
// engine: a fresh form's defaults, the code checks on leaving a field with
// their messages and effects, the lookups the buttons and F3 open (with
// what they list), the list-table exclusions of the line and price-table
// lookups, the head office and its branches, and the currency mode with
// the conversion rate.
#include "tests/sales_results/form/FormFixture.h"

#include "sales_results/data/ReportParameters.h"

#include <QCheckBox>

namespace salestest {
namespace {

class FilterPanelTest : public FormFixture {};

TEST_P(FilterPanelTest, AFreshFormShowsItsDefaults)
{
    // Before the show handler: the design-time placeholders, blanks and all.
    EXPECT_EQ(designedPlaceholders, (QStringList{"< Todas >", "< Todas >", "<Todos>", "<Todos>"}));

    EXPECT_EQ(form->dbeEmpresa->Lines(), QStringList{"1"});
    EXPECT_EQ(form->lblEmpresa->text(), QString());
    EXPECT_EQ(form->cxDataInicial->Text(), QStringLiteral("15/01/2024"));
    EXPECT_EQ(form->cxDataFinal->Text(), QStringLiteral("15/01/2024"));
    EXPECT_EQ(form->dbeMemoLinhaProdutos->Lines(), QStringList{"0"});
    EXPECT_EQ(form->dbeTabelaPreco->Lines(), QStringList{"0"});
    for (TNumEdit *e : {form->dbeAgente, form->edtMatriz, form->dbeCliente, form->dbePedido, form->dbeProduto,
                        form->dbeAlmoxarifado, form->edtRegiaoVendas, form->edtCategoriaPedido, form->edtTipoCliente})
        EXPECT_EQ(e->text(), QString()) << e->objectName().toStdString();
    const std::vector<std::pair<QLabel *, QString>> labels = {
        {form->lblAgente, "<Todos>"},      {form->txtMatriz, "<Todos>"},       {form->lblCliente, "<Todos>"},
        {form->Label13, "<Todos>"},        {form->lblLinha, "<Todos>"},        {form->lblProduto, "<Todos>"},
        {form->lblAlmoxarifado, ""},       {form->lblRegiaoVendas, "<Todos>"}, {form->lblCategoriaPedido, "<Todas>"},
        {form->lblTipoCliente, "<Todos>"}, {form->Lbl_TabelaPreco, "<Todas>"},
    };
    for (const auto &[label, text] : labels)
        EXPECT_EQ(label->text(), text) << label->objectName().toStdString();
    EXPECT_TRUE(form->ckbQuebraMotivoDevolucao->isChecked());
    EXPECT_FALSE(form->CkBExibiTabelaPreco->isChecked());
    EXPECT_EQ(form->rdjVendas->ItemIndex(), 0);
    EXPECT_EQ(form->rdgTipoRel->ItemIndex(), 0);
    EXPECT_EQ(form->rdgTipoRel->Value(), QVariant(QStringLiteral("A")));

    // The national currency filters, the conversion panel is hidden and the
    // form is its height shorter than designed.
    EXPECT_EQ(form->rgMoeda->ItemIndex(), 0);
    EXPECT_EQ(form->edtFiltrarMoeda->text(), QStringLiteral("1"));
    EXPECT_EQ(form->txtFiltrarMoeda->text(), QStringLiteral("REAL"));
    EXPECT_FALSE(form->edtFiltrarMoeda->isReadOnly());
    EXPECT_TRUE(form->edtConverterPara->isReadOnly());
    EXPECT_FALSE(form->btnConverterPara->isEnabled());
    EXPECT_EQ(form->edtConverterPara->text(), QString());
    EXPECT_EQ(form->txtConverterPara->text(), QString());
    EXPECT_FALSE(form->panel_2B->isVisible());
    EXPECT_EQ(form->panel_2B->height(), 50);
    EXPECT_EQ(form->height(), designedHeight - 50);
    EXPECT_EQ(form->rgConverterPara->ItemIndex(), 0);
    EXPECT_EQ(form->edtDataCotacao->Text(), QStringLiteral("  /  /    "));
    EXPECT_EQ(form->edtValorCotacao->text(), QString());

    EXPECT_EQ(form->nomenclaturaRegistroExterior(), QStringLiteral("CNPJ"));
    EXPECT_EQ(form->cnpjMatriz(), QString());
    EXPECT_EQ(form->vSequencialTipoCliente(), 0);
    EXPECT_TRUE(shown.empty());
}

struct CodeCase {
    const char *name;
    TNumEdit *Form::*field;
    QLabel *Form::*label;
    QString typed;
    QString text;        // the field afterwards
    QString labelText;   // the label afterwards
    bool focusBack;      // the focus went back to the field
    // The message, if any: text, kind, caption.
    QString message;
    ui::DialogRequest::Kind kind;
    QString caption;     // "=form" for the form's caption
    ui::BoxIcon icon;
};

TEST_P(FilterPanelTest, LeavingACodeFieldChecksItsCode)
{
    using K = ui::DialogRequest::Kind;
    const QString box = QStringLiteral("=form");
    // Ordered so that a field whose check keeps the focus gets a good code
    // next: leaving it again would rightly repeat its message.
    const std::vector<CodeCase> cases = {
        {"agent unknown keeps its code", &Form::dbeAgente, &Form::lblAgente, "99", "99", "", true,
         "O agente informado não foi encontrado!", K::MessageBox, box, ui::BoxIcon::Information},
        {"agent 0", &Form::dbeAgente, &Form::lblAgente, "0", "0", "<Todos>", false, {}, K::MessageBox, {}, {}},
        {"agent found", &Form::dbeAgente, &Form::lblAgente, "2", "2", "BETO", false, {}, K::MessageBox, {}, {}},
        {"customer unknown", &Form::dbeCliente, &Form::lblCliente, "999", "999", "", true,
         "O cliente informado não foi encontrado!", K::MessageBox, box, ui::BoxIcon::Information},
        {"customer found", &Form::dbeCliente, &Form::lblCliente, "600", "600", "CLI B", false, {}, K::MessageBox, {}, {}},
        {"order unknown", &Form::dbePedido, &Form::Label13, "7", "7", "", true, "O pedido informado não foi encontrado!",
         K::MessageBox, box, ui::BoxIcon::Information},
        {"order shows its number", &Form::dbePedido, &Form::Label13, "901", "901", "901", false, {}, K::MessageBox, {}, {}},
        {"product unknown", &Form::dbeProduto, &Form::lblProduto, "99", "99", "", true,
         "O produto informado não foi encontrado!", K::MessageBox, box, ui::BoxIcon::Information},
        {"product found", &Form::dbeProduto, &Form::lblProduto, "32", "32", "SAL", false, {}, K::MessageBox, {}, {}},
        // Back in the field, the empty code reads 0 as every numeric edit does.
        {"warehouse required", &Form::dbeAlmoxarifado, &Form::lblAlmoxarifado, "", "0", "", true,
         "Informe o Almoxarifado de Custo!", K::MessageBox, "Atenção", ui::BoxIcon::Warning},
        {"warehouse unknown keeps its code", &Form::dbeAlmoxarifado, &Form::lblAlmoxarifado, "5", "5", "", true,
         "O almoxarifrado de custo informado não foi encontrado!", K::MessageBox, box, ui::BoxIcon::Information},
        {"warehouse found", &Form::dbeAlmoxarifado, &Form::lblAlmoxarifado, "1", "1", "CENTRAL", false, {},
         K::MessageBox, {}, {}},
        {"region found", &Form::edtRegiaoVendas, &Form::lblRegiaoVendas, "7", "7", "SUL", false, {}, K::MessageBox, {}, {}},
        {"region none", &Form::edtRegiaoVendas, &Form::lblRegiaoVendas, "", "", "<Todas>", false, {}, K::MessageBox, {}, {}},
        {"region unknown returns to 0", &Form::edtRegiaoVendas, &Form::lblRegiaoVendas, "8", "0", "<Todas>", false,
         "Região de Venda não Encontrada!", K::MessageDialog, "Warning", ui::BoxIcon::Warning},
        {"category unknown returns to 0", &Form::edtCategoriaPedido, &Form::lblCategoriaPedido, "41", "0", "<Todas>",
         false, "Categoria Pedido não Encontrada!", K::MessageDialog, "Warning", ui::BoxIcon::Warning},
        // A category that is not active still passes the check.
        {"inactive category", &Form::edtCategoriaPedido, &Form::lblCategoriaPedido, "50", "50", "COMPLEMENTO", false,
         {}, K::MessageBox, {}, {}},
        {"customer type unknown returns to 0", &Form::edtTipoCliente, &Form::lblTipoCliente, "4", "0", "<Todos>", false,
         "Tipo de Cliente não Encontrado!", K::MessageDialog, "Warning", ui::BoxIcon::Warning},
        {"currency unknown", &Form::edtFiltrarMoeda, &Form::txtFiltrarMoeda, "9", "9", "", true,
         "ATENÇÃO! Moeda não localizada. Por favor verifique.", K::MessageDialog, "Warning", ui::BoxIcon::Warning},
        {"currency found", &Form::edtFiltrarMoeda, &Form::txtFiltrarMoeda, "2", "2", "DOLAR", false, {}, K::MessageBox,
         {}, {}},
    };
    for (const CodeCase &c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        TNumEdit *field = form.get()->*c.field;
        fill(field, c.typed);
        EXPECT_EQ(field->text(), c.text);
        EXPECT_EQ((form.get()->*c.label)->text(), c.labelText);
        EXPECT_EQ(field->hasFocus(), c.focusBack);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(shown.empty()) << texts().join('|').toStdString();
        } else {
            ASSERT_EQ(texts(), QStringList{c.message});
            EXPECT_EQ(shown[0].kind, c.kind);
            EXPECT_EQ(shown[0].caption, c.caption == box ? form->windowTitle() : c.caption);
            EXPECT_EQ(shown[0].icon, c.icon);
        }
    }
}

TEST_P(FilterPanelTest, TheCustomerTypeKeepsItsSequenceForTheRun)
{
    fill(form->edtTipoCliente, QStringLiteral("3"));
    EXPECT_EQ(form->lblTipoCliente->text(), QStringLiteral("ATACADO"));
    EXPECT_EQ(form->vSequencialTipoCliente(), 8);
    EXPECT_EQ(form->filtro().sequencialTipoCliente, 8);
    fill(form->edtTipoCliente, QStringLiteral("4"));
    EXPECT_EQ(form->vSequencialTipoCliente(), 0);
    EXPECT_EQ(texts(), QStringList{"Tipo de Cliente não Encontrado!"});
}

TEST_P(FilterPanelTest, F3PressesTheLookupButtonAndTheChoiceIsChecked)
{
    // The agent lookup lists every agent by name; choosing one fills the
    // field and its label.
    onLookup = [&](LookupForm *lookup) {
        EXPECT_EQ(gridColumn(lookup, 1), (QStringList{"ANA", "BETO"}));
        choose(lookup, QStringLiteral("2"));
    };
    f3(form->dbeAgente);
    EXPECT_EQ(lookups, 1);
    EXPECT_EQ(form->dbeAgente->text(), QStringLiteral("2"));
    EXPECT_EQ(form->lblAgente->text(), QStringLiteral("BETO"));
    EXPECT_TRUE(form->dbeAgente->hasFocus());

    // The order lookup of agent 1 and any customer.
    fill(form->dbeAgente, QStringLiteral("1"));
    onLookup = [&](LookupForm *lookup) {
        EXPECT_EQ(gridColumn(lookup, 0), (QStringList{"900", "902"}));
        choose(lookup, QStringLiteral("902"));
    };
    f3(form->dbePedido);
    EXPECT_EQ(form->Label13->text(), QStringLiteral("902"));

    // A cancelled lookup leaves the field as it was and checks nothing (the
    // check would have written its own placeholder).
    onLookup = [&](LookupForm *) {};
    f3(form->edtRegiaoVendas);
    EXPECT_EQ(form->edtRegiaoVendas->Value(), 0);
    EXPECT_EQ(form->lblRegiaoVendas->text(), QStringLiteral("<Todos>"));

    // The company lookup adds a line to the memo.
    onLookup = [&](LookupForm *lookup) {
        EXPECT_EQ(gridColumn(lookup, 1), (QStringList{" 01 - ALFA", " 02 - BETA"}));
        choose(lookup, QStringLiteral("2"));
    };
    f3(form->dbeEmpresa);
    EXPECT_EQ(form->dbeEmpresa->Lines(), (QStringList{"1", "2"}));

    // The warehouse lookup starts with the active warehouses; the only one
    // is chosen as the dialog opens.
    onLookup = [&](LookupForm *) { ADD_FAILURE() << "the single active warehouse is taken at once"; };
    f3(form->dbeAlmoxarifado);
    EXPECT_EQ(form->dbeAlmoxarifado->text(), QStringLiteral("1"));
    EXPECT_EQ(form->lblAlmoxarifado->text(), QStringLiteral("CENTRAL"));
    EXPECT_EQ(lookups, 5);
    EXPECT_TRUE(shown.empty()) << texts().join('|').toStdString();
}

TEST_P(FilterPanelTest, TheProductLookupListsProductsOfTheLinesInTheMemo)
{
    fill(form->dbeMemoLinhaProdutos, QStringLiteral("3\n\n 7 "));
    EXPECT_EQ(form->vLinhaProdutos(), QStringLiteral("3, 7"));
    EXPECT_EQ(form->lblLinha->text(), QString());
    // BALA and SAL: PREGO is in no order, PARAFUSO and FARINHA in other lines.
    onLookup = [&](LookupForm *lookup) {
        EXPECT_EQ(gridColumn(lookup, 0), (QStringList{"30", "32"}));
        choose(lookup, QStringLiteral("32"));
    };
    f3(form->dbeProduto);
    EXPECT_EQ(form->lblProduto->text(), QStringLiteral("SAL"));

    // Only the products of the chosen order.
    fill(form->dbePedido, QStringLiteral("900"));
    onLookup = [&](LookupForm *lookup) { EXPECT_EQ(gridColumn(lookup, 0), QStringList{"30"}); };
    f3(form->dbeProduto);

    // Emptying the memo puts "0" back, and every line's products are offered.
    fill(form->dbeMemoLinhaProdutos, QString());
    EXPECT_EQ(form->dbeMemoLinhaProdutos->Lines(), QStringList{"0"});
    EXPECT_EQ(form->lblLinha->text(), QStringLiteral("<Todas>"));
    EXPECT_EQ(form->vLinhaProdutos(), QStringLiteral("0"));
    fill(form->dbePedido, QStringLiteral("0"));
    onLookup = [&](LookupForm *lookup) { EXPECT_EQ(gridColumn(lookup, 0), (QStringList{"10", "30", "32"})); };
    f3(form->dbeProduto);
    EXPECT_EQ(lookups, 3);
}

TEST_P(FilterPanelTest, TheLineAndPriceTableLookupsLeaveOutWhatTheMemoHolds)
{
    // "0" alone is replaced by the chosen line.
    onLookup = [&](LookupForm *lookup) {
        EXPECT_EQ(gridColumn(lookup, 0), (QStringList{"11", "22", "33", "3", "7"}));
        choose(lookup, QStringLiteral("7"));
    };
    click(form->B_Linha);
    EXPECT_EQ(form->dbeMemoLinhaProdutos->Lines(), QStringList{"7"});
    EXPECT_EQ(form->lblLinha->text(), QString());

    // A line typed with blanks or a leading zero is still left out.
    fill(form->dbeMemoLinhaProdutos, QStringLiteral(" 7\n011"));
    onLookup = [&](LookupForm *lookup) {
        EXPECT_EQ(gridColumn(lookup, 0), (QStringList{"22", "33", "3"}));
        choose(lookup, QStringLiteral("3"));
    };
    f3(form->dbeMemoLinhaProdutos);
    EXPECT_EQ(form->dbeMemoLinhaProdutos->Lines(), (QStringList{" 7", "011", "3"}));
    EXPECT_EQ(form->vLinhaProdutos(), QStringLiteral(" 7, 011, 3"));

    // Price tables: neither listed nor cancelled ones; the number is returned.
    fill(form->dbeTabelaPreco, QStringLiteral(" 1 "));
    onLookup = [&](LookupForm *lookup) {
        EXPECT_EQ(gridColumn(lookup, 1), QStringList{"2"});
        EXPECT_EQ(gridColumn(lookup, 0), QStringList{"TABELA DOIS"});
        lookup->setCurrentRow(0);
        QTest::mouseClick(lookup->B_OK, Qt::LeftButton);
    };
    f3(form->dbeTabelaPreco);
    EXPECT_EQ(form->dbeTabelaPreco->Lines(), (QStringList{" 1 ", "2"}));
    EXPECT_EQ(form->Lbl_TabelaPreco->text(), QString());
    fill(form->dbeTabelaPreco, QString());
    EXPECT_EQ(form->dbeTabelaPreco->Lines(), QStringList{"0"});
    EXPECT_EQ(form->Lbl_TabelaPreco->text(), QStringLiteral("<Todas>"));
    EXPECT_EQ(lookups, 3);
    EXPECT_TRUE(shown.empty()) << texts().join('|').toStdString();
}

TEST_P(FilterPanelTest, AHeadOfficeNarrowsTheCustomerLookupToItsBranches)
{
    fill(form->edtMatriz, QStringLiteral("500"));
    EXPECT_EQ(form->txtMatriz->text(), QStringLiteral("MATRIZ SUL"));
    EXPECT_EQ(form->cnpjMatriz(), QStringLiteral("111"));
    onLookup = [&](LookupForm *lookup) {
        EXPECT_EQ(gridColumn(lookup, 0), QStringList{"501"});
        choose(lookup, QStringLiteral("501"));
    };
    click(form->B_Cliente);
    EXPECT_EQ(form->lblCliente->text(), QStringLiteral("FILIAL"));

    // The head-office button empties the customer even when cancelled; its
    // lookup lists head offices only, with the registration term as title.
    onLookup = [&](LookupForm *lookup) {
        EXPECT_EQ(gridColumn(lookup, 0), (QStringList{"500", "600"}));
        EXPECT_EQ(lookup->DBGrid1->view()->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("CNPJ"));
    };
    click(form->btnMatriz);
    EXPECT_EQ(form->dbeCliente->text(), QString());
    EXPECT_EQ(form->lblCliente->text(), QStringLiteral("< Todos >"));

    // Emptying the head office lists every customer again.
    fill(form->edtMatriz, QString());
    EXPECT_EQ(form->txtMatriz->text(), QStringLiteral("<Todos>"));
    EXPECT_EQ(form->cnpjMatriz(), QString());
    onLookup = [&](LookupForm *lookup) { EXPECT_EQ(gridColumn(lookup, 0), (QStringList{"500", "501", "600"})); };
    click(form->B_Cliente);
    EXPECT_EQ(lookups, 3);

    // A branch is no head office.
    fill(form->edtMatriz, QStringLiteral("501"));
    EXPECT_EQ(texts(), QStringList{"Este \"CNPJ\" não pertence a uma matriz!"});
    EXPECT_EQ(shown[0].type, ui::MsgDlgType::Warning);
    EXPECT_EQ(form->edtMatriz->text(), QString());
    EXPECT_EQ(form->txtMatriz->text(), QString());
    EXPECT_EQ(form->cnpjMatriz(), QString());
    EXPECT_TRUE(form->edtMatriz->hasFocus());
}

TEST_P(FilterPanelTest, ConvertingShowsThePanelAndTheRateOfTheDayShown)
{
    const int shorter = form->height();
    click(form->rgMoeda->item(1));
    EXPECT_EQ(form->height(), shorter + 50);
    EXPECT_TRUE(form->panel_2B->isVisible());
    EXPECT_TRUE(form->edtFiltrarMoeda->isReadOnly());
    EXPECT_FALSE(form->btnFiltrarMoeda->isEnabled());
    EXPECT_EQ(form->edtFiltrarMoeda->text(), QString());
    EXPECT_EQ(form->txtFiltrarMoeda->text(), QString());
    EXPECT_FALSE(form->edtConverterPara->isReadOnly());
    EXPECT_TRUE(form->btnConverterPara->isEnabled());
    EXPECT_EQ(form->edtConverterPara->text(), QStringLiteral("1"));
    EXPECT_EQ(form->txtConverterPara->text(), QStringLiteral("REAL"));
    EXPECT_EQ(form->edtDataCotacao->Text(), QStringLiteral("15/01/2024"));
    EXPECT_EQ(form->edtValorCotacao->text(), QStringLiteral("1,00"));

    // The dollar at the server's day, then at the day typed.
    fill(form->edtConverterPara, QStringLiteral("2"));
    EXPECT_EQ(form->txtConverterPara->text(), QStringLiteral("DOLAR"));
    EXPECT_EQ(form->edtValorCotacao->text(), QStringLiteral("5,50"));
    fillDate(form->edtDataCotacao, QStringLiteral("10012024"));
    EXPECT_EQ(form->edtValorCotacao->text(), QStringLiteral("5,00"));
    const sales_results::ReportFilter convertido = form->filtro();
    EXPECT_FALSE(convertido.filtraMoeda);
    EXPECT_EQ(convertido.codigoMoeda, 2);
    EXPECT_EQ(convertido.dataCotacaoTexto, QStringLiteral("10/01/2024"));
    EXPECT_EQ(convertido.valorCotacao, 5.0);

    // A fixed value typed by the user stays when the day changes.
    click(form->rgConverterPara->item(1));
    fill(form->edtValorCotacao, QStringLiteral("4,8"));
    fillDate(form->edtDataCotacao, QStringLiteral("15012024"));
    EXPECT_EQ(form->edtValorCotacao->Value(), 4.8);
    // Back to the day's rate: the rate of the day shown again.
    click(form->rgConverterPara->item(0));
    EXPECT_EQ(form->edtValorCotacao->text(), QStringLiteral("5,50"));
    EXPECT_TRUE(shown.empty()) << texts().join('|').toStdString();

    // A currency without a quotation: no rate, and the user is told.
    fill(form->edtConverterPara, QStringLiteral("3"));
    EXPECT_EQ(form->txtConverterPara->text(), QStringLiteral("PESO"));
    EXPECT_EQ(form->edtValorCotacao->text(), QString());
    EXPECT_EQ(form->filtro().valorCotacao, std::nullopt);
    EXPECT_EQ(texts(), QStringList{"A moeda 3 não tem cotação em 15/01/2024! Informe a data ou o valor da cotação."});
    EXPECT_EQ(shown[0].type, ui::MsgDlgType::Warning);

    // Back to the filter: the panel goes, the national currency returns.
    shown.clear();
    click(form->rgMoeda->item(0));
    EXPECT_EQ(form->height(), shorter);
    EXPECT_FALSE(form->panel_2B->isVisible());
    EXPECT_EQ(form->edtFiltrarMoeda->text(), QStringLiteral("1"));
    EXPECT_EQ(form->txtFiltrarMoeda->text(), QStringLiteral("REAL"));
    EXPECT_FALSE(form->edtFiltrarMoeda->isReadOnly());
    EXPECT_TRUE(form->edtConverterPara->isReadOnly());
    EXPECT_FALSE(form->btnConverterPara->isEnabled());
    EXPECT_EQ(form->edtConverterPara->text(), QString());
    EXPECT_EQ(form->txtConverterPara->text(), QString());
    EXPECT_TRUE(shown.empty()) << texts().join('|').toStdString();
}

TEST_P(FilterPanelTest, F3InALockedCurrencyFieldDoesNothing)
{
    onLookup = [&](LookupForm *) { ADD_FAILURE() << "a lookup from a locked field"; };
    f3(form->edtConverterPara);
    click(form->rgMoeda->item(1));
    f3(form->edtFiltrarMoeda);
    EXPECT_EQ(lookups, 0);
    EXPECT_EQ(form->edtFiltrarMoeda->Value(), 0);
    EXPECT_EQ(form->txtFiltrarMoeda->text(), QString());

    // The open one works.
    onLookup = [&](LookupForm *lookup) {
        EXPECT_EQ(gridColumn(lookup, 2), (QStringList{"REAL", "DOLAR", "PESO"}));
        choose(lookup, QStringLiteral("2"));
    };
    f3(form->edtConverterPara);
    EXPECT_EQ(form->txtConverterPara->text(), QStringLiteral("DOLAR"));
    EXPECT_EQ(form->edtValorCotacao->text(), QStringLiteral("5,50"));
    EXPECT_EQ(lookups, 1);
}

TEST_P(FilterPanelTest, WithoutANationalCurrencyTheFormOpensAndAsksForOne)
{
    form.reset();
    exec(QStringLiteral("UPDATE config_vorda SET moeda_nacional = NULL"));
    form.reset(ui::Form::create<Form>(nullptr, &dispatcher));
    form->show();
    QApplication::setActiveWindow(form.get());
    EXPECT_EQ(texts(), QStringList{"Moeda nacional não configurada! Informe a moeda."});
    EXPECT_EQ(shown[0].type, ui::MsgDlgType::Warning);
    EXPECT_EQ(form->edtFiltrarMoeda->text(), QString());
    EXPECT_EQ(form->txtFiltrarMoeda->text(), QString());
    EXPECT_FALSE(form->panel_2B->isVisible());
    // Usable: the user types the currency.
    fill(form->edtFiltrarMoeda, QStringLiteral("1"));
    EXPECT_EQ(form->txtFiltrarMoeda->text(), QStringLiteral("REAL"));
    EXPECT_EQ(shown.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Engines, FilterPanelTest, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::EngineName{});

}  // namespace
}  // namespace salestest
