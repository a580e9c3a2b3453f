// TF_RDemonstrativoResultadoVendaFaturamento: the filter panel (controls,
// show handler, lookup buttons, code checks, currency mode) and the run.
#include "sales_results/form/TF_RDemonstrativoResultadoVendaFaturamento.h"

#include "dbroutines/DatabaseRoutines.h"
#include "forms/TNumEdit.h"
#include "lookup/SharedLookups.h"
#include "lookup/TF_PesquisaGlobal5.h"
#include "lookup/TF_PesquisaGlobal5Report.h"
#include "platform/db/FormatSettings.h"
#include "platform/db/Query.h"
#include "platform/db/Variant.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Memo.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/RadioGroup.h"
#include "sales_results/data/ReportDataSets.h"
#include "sales_results/data/ReportParameters.h"
#include "sales_results/form/FormRunMessages.h"
#include "sales_results/layouts/ReportLayouts.h"
#include "sales_results/run/ListFilters.h"
#include "sales_results/run/PanelLookups.h"
#include "sales_results/run/ReportOutput.h"
#include "sales_results/run/ReportRun.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

using sales_results::CampoFiltro;

namespace {

// Placeholders shown beside an empty filter field. Some descriptions use the feminine kTodas.
const QString kTodos = QStringLiteral("<Todos>");
const QString kTodas = QStringLiteral("<Todas>");

// kLarguraForm is the width setFormSize gives the form. kLarguraCodigo is the fixed width of every
// code field and memo.
constexpr int kLarguraForm = 600;
constexpr int kLarguraCodigo = 80;
constexpr int kAlturaMemo = 38;
// panel_2B has a fixed height so that rgMoedaPropertiesChange can add or take off exactly that
// amount from the form's height.
constexpr int kAlturaPanel2B = 50;

// The code a field holds; 0 for none (an empty field reads as 0).
int64_t codigo(const TNumEdit *field) { return static_cast<int64_t>(std::llround(field->Value())); }

// The field's rounded code as an integer Variant, the key passed to BuscaCampo.
db::Variant chave(const TNumEdit *field) { return db::Variant::fromInt64(codigo(field)); }

// A text as an SQL string literal: quoted, every quote inside doubled.
QString literal(const QString &text)
{
    // For example, D'Ávila becomes 'D''Ávila'. This is used to place the head office's
    // registration number in a lookup statement.
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// A text as a column alias: between double quotes, every one inside doubled.
QString alias(const QString &text)
{
    // Used for the registration-number column heading, whose text comes from
    // nomenclaturaRegistroExterior.
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The memo's text trimmed of blanks and line breaks at both ends.
QString textoAparado(const ui::Memo *memo) { return memo->Text().trimmed(); }

TF_PesquisaGlobal5 &pesquisaGlobal()
{
    // The shared dialog is a global pointer. A missing one throws logic_error here instead of
    // being dereferenced.
    if (!F_PesquisaGlobal5)
        throw std::logic_error("the shared lookup dialog does not exist");
    return *F_PesquisaGlobal5;
}

TF_PesquisaGlobal5Report &pesquisaRelatorio()
{
    if (!F_PesquisaGlobal5Report)
        throw std::logic_error("the shared report lookup dialog does not exist");
    return *F_PesquisaGlobal5Report;
}

// The server's date, not the workstation clock. It gives the default period, the quotation day and
// the date edit's Today button.
QDate hojeNoServidor() { return db::fromDays(DataServidor()).date(); }

}  // namespace

TF_RDemonstrativoResultadoVendaFaturamento::TF_RDemonstrativoResultadoVendaFaturamento(
    QWidget *parent, ui::LangDispatcher *dispatcher)
    : TF_Print_Form5(parent, dispatcher)
{
    setObjectName(QStringLiteral("F_RDemonstrativoResultadoVendaFaturamento"));
    // The form's own caption replaces the base's in every language.
    siLang_F_Print_Form5->addText(QString(), "windowTitle",
                                  {QStringLiteral("Demonstrativo de Resultado de Vendas"),
                                   QStringLiteral("Demostrativo de Resultado de Ventas"),
                                   QStringLiteral("Sales Results Statement")});
    // The controls must exist before bindHandlers and setTabOrder refer to them.
    buildPanel();
    bindHandlers();
    setTabOrder();

    // The data sets come first because the layouts and the run hold references to them, and the
    // run also holds one to the messages.
    dataSets_ = std::make_unique<sales_results::ReportDataSets>();
    layouts_ = std::make_unique<sales_results::ReportLayouts>(*dataSets_);
    runMessages_ = std::make_unique<sales_results::FormRunMessages>(
        [this](CampoFiltro c) { return campo(c); });
    run_ = std::make_unique<sales_results::ReportRun>(*dataSets_, *layouts_, *runMessages_);

    // Designed with the conversion panel shown; the show handler hides it
    // and takes its height off the form.
    setFormSize(QSize(kLarguraForm, layout()->sizeHint().height()));
}

TF_RDemonstrativoResultadoVendaFaturamento::~TF_RDemonstrativoResultadoVendaFaturamento() = default;

// ---------------------------------------------------------------------------
// Controls

void TF_RDemonstrativoResultadoVendaFaturamento::buildPanel()
{
    QWidget *area = clientArea();
    auto *column = new QVBoxLayout(area);
    column->setContentsMargins(6, 4, 6, 6);
    column->setSpacing(4);

    // Sets the object name and returns the widget. This lets a panel be created, named and stored
    // in one expression.
    auto named = [](QWidget *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    // Every lookup button is a fixed 22 by 21 "..." button placed beside its field.
    auto lookupButton = [&](QWidget *parent, const char *name) {
        auto *b = new ui::SpeedButton(parent);
        named(b, name);
        b->setText(QStringLiteral("..."));
        b->setAutoRaise(false);
        b->setFixedSize(22, 21);
        return b;
    };
    auto description = [&](QWidget *parent, const char *name, const QString &text) {
        auto *l = new QLabel(text, parent);
        named(l, name);
        // A long description is cut at the form's edge, never widens it.
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        l->setMinimumWidth(40);
        return l;
    };
    auto codeField = [&](QWidget *parent, const char *name) {
        auto *e = new TNumEdit(parent);
        named(e, name);
        e->setDecimals(0);
        e->setText(QString());
        e->setFixedWidth(kLarguraCodigo);
        return e;
    };
    auto memo = [&](QWidget *parent, const char *name) {
        auto *m = new ui::Memo(parent);
        named(m, name);
        m->setFixedSize(kLarguraCodigo, kAlturaMemo);
        m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        return m;
    };

    // Panel_1: every filter down to the two check boxes.
    Panel_1 = named(new QWidget(area), "Panel_1");
    auto *grid = new QGridLayout(Panel_1);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    grid->setColumnStretch(3, 1);
    // Captions and descriptions sit beside the first line of their field.
    const int rowHeight = TNumEdit(Panel_1).sizeHint().height();
    int row = 0;
    // Fills columns 0 to 3 of the current grid row (caption, field, button, description) and moves
    // on to the next row.
    auto addRow = [&](const QString &caption, QWidget *field, QWidget *button, QWidget *label) {
        auto *c = new QLabel(caption, Panel_1);
        c->setFixedHeight(rowHeight);
        label->setFixedHeight(rowHeight);
        grid->addWidget(c, row, 0, Qt::AlignTop);
        grid->addWidget(field, row, 1, Qt::AlignTop);
        grid->addWidget(button, row, 2, Qt::AlignTop);
        grid->addWidget(label, row, 3, Qt::AlignTop);
        ++row;
    };

    dbeEmpresa = memo(Panel_1, "dbeEmpresa");
    // The company memo keeps its vertical scroll bar. It can hold several codes in its small fixed
    // height.
    dbeEmpresa->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    B_Empresa = lookupButton(Panel_1, "B_Empresa");
    lblEmpresa = description(Panel_1, "lblEmpresa", kTodos);
    addRow(QStringLiteral("Empresa"), dbeEmpresa, B_Empresa, lblEmpresa);

    dbeAgente = codeField(Panel_1, "dbeAgente");
    B_Agente = lookupButton(Panel_1, "B_Agente");
    lblAgente = description(Panel_1, "lblAgente", kTodos);
    addRow(QStringLiteral("Agente"), dbeAgente, B_Agente, lblAgente);

    edtMatriz = codeField(Panel_1, "edtMatriz");
    btnMatriz = lookupButton(Panel_1, "btnMatriz");
    txtMatriz = description(Panel_1, "txtMatriz", kTodos);
    addRow(QStringLiteral("Matriz"), edtMatriz, btnMatriz, txtMatriz);

    dbeCliente = codeField(Panel_1, "dbeCliente");
    B_Cliente = lookupButton(Panel_1, "B_Cliente");
    lblCliente = description(Panel_1, "lblCliente", kTodos);
    addRow(QStringLiteral("Cliente"), dbeCliente, B_Cliente, lblCliente);

    dbePedido = codeField(Panel_1, "dbePedido");
    B_Pedido = lookupButton(Panel_1, "B_Pedido");
    Label13 = description(Panel_1, "Label13", kTodos);
    addRow(QStringLiteral("Pedido"), dbePedido, B_Pedido, Label13);

    dbeMemoLinhaProdutos = memo(Panel_1, "dbeMemoLinhaProdutos");
    B_Linha = lookupButton(Panel_1, "B_Linha");
    lblLinha = description(Panel_1, "lblLinha", kTodos);
    addRow(QStringLiteral("Linha Produto"), dbeMemoLinhaProdutos, B_Linha, lblLinha);

    dbeProduto = codeField(Panel_1, "dbeProduto");
    B_Produto = lookupButton(Panel_1, "B_Produto");
    lblProduto = description(Panel_1, "lblProduto", kTodos);
    addRow(QStringLiteral("Produto"), dbeProduto, B_Produto, lblProduto);

    dbeAlmoxarifado = codeField(Panel_1, "dbeAlmoxarifado");
    B_Almoxarifado = lookupButton(Panel_1, "B_Almoxarifado");
    // The warehouse description starts empty, not as a placeholder: the warehouse is mandatory, as
    // dbeAlmoxarifadoExit enforces.
    lblAlmoxarifado = description(Panel_1, "lblAlmoxarifado", QString());
    addRow(QStringLiteral("Almoxarifado Custo"), dbeAlmoxarifado, B_Almoxarifado, lblAlmoxarifado);

    edtRegiaoVendas = codeField(Panel_1, "edtRegiaoVendas");
    B_RegiaoVendas = lookupButton(Panel_1, "B_RegiaoVendas");
    lblRegiaoVendas = description(Panel_1, "lblRegiaoVendas", kTodos);
    addRow(QStringLiteral("Região Venda"), edtRegiaoVendas, B_RegiaoVendas, lblRegiaoVendas);

    edtCategoriaPedido = codeField(Panel_1, "edtCategoriaPedido");
    b_CategoriaPedido = lookupButton(Panel_1, "b_CategoriaPedido");
    lblCategoriaPedido = description(Panel_1, "lblCategoriaPedido", kTodas);
    addRow(QStringLiteral("Categoria Pedido"), edtCategoriaPedido, b_CategoriaPedido, lblCategoriaPedido);

    edtTipoCliente = codeField(Panel_1, "edtTipoCliente");
    b_TipoPedido = lookupButton(Panel_1, "b_TipoPedido");
    lblTipoCliente = description(Panel_1, "lblTipoCliente", kTodos);
    addRow(QStringLiteral("Tipo Cliente"), edtTipoCliente, b_TipoPedido, lblTipoCliente);

    auto *periodo = new QWidget(Panel_1);
    auto *periodoRow = new QHBoxLayout(periodo);
    periodoRow->setContentsMargins(0, 0, 0, 0);
    periodoRow->setSpacing(6);
    cxDataInicial = new ui::DateEdit(periodo);
    named(cxDataInicial, "cxDataInicial");
    cxDataFinal = new ui::DateEdit(periodo);
    named(cxDataFinal, "cxDataFinal");
    for (ui::DateEdit *d : {cxDataInicial, cxDataFinal}) {
        d->setFixedWidth(90);
        periodoRow->addWidget(d);
    }
    periodoRow->addStretch(1);
    auto *periodoCaption = new QLabel(QStringLiteral("Data Faturamento"), Panel_1);
    grid->addWidget(periodoCaption, row, 0);
    // The period row spans columns 1 to 3 because it has no lookup button or description.
    grid->addWidget(periodo, row, 1, 1, 3);
    ++row;

    dbeTabelaPreco = memo(Panel_1, "dbeTabelaPreco");
    Btn_TabelaPreco = lookupButton(Panel_1, "Btn_TabelaPreco");
    Lbl_TabelaPreco = description(Panel_1, "Lbl_TabelaPreco", kTodas);
    addRow(QStringLiteral("Tabela Preço"), dbeTabelaPreco, Btn_TabelaPreco, Lbl_TabelaPreco);

    auto *checks = new QHBoxLayout;
    checks->setSpacing(16);
    ckbQuebraMotivoDevolucao = new QCheckBox(QStringLiteral("Utiliza Quebra por Motivo nas Devoluções"), Panel_1);
    named(ckbQuebraMotivoDevolucao, "ckbQuebraMotivoDevolucao");
    // Break by reason in returns starts checked; the filter copies it into utiliza_quebra_motivo.
    ckbQuebraMotivoDevolucao->setChecked(true);
    CkBExibiTabelaPreco = new QCheckBox(QStringLiteral("Exibir Tabela de Preço"), Panel_1);
    named(CkBExibiTabelaPreco, "CkBExibiTabelaPreco");
    checks->addWidget(ckbQuebraMotivoDevolucao);
    checks->addWidget(CkBExibiTabelaPreco);
    checks->addStretch(1);
    grid->addLayout(checks, row, 0, 1, 4);
    column->addWidget(Panel_1);

    // panel_2: the currency mode, each currency line beside its item.
    panel_2 = named(new QWidget(area), "panel_2");
    auto *panel2Row = new QHBoxLayout(panel_2);
    panel2Row->setContentsMargins(0, 0, 0, 0);
    rgMoeda = new ui::RadioGroup(QStringLiteral("Moeda"), panel_2);
    named(rgMoeda, "rgMoeda");
    rgMoeda->addItem(QStringLiteral("Filtrar Moeda"), 0);
    rgMoeda->addItem(QStringLiteral("Converter Para"), 1);
    // Item 0, "Filtrar Moeda", is the filter mode. filtro and campo read ItemIndex() == 0 as that
    // mode.
    rgMoeda->setItemIndex(0);
    edtFiltrarMoeda = codeField(rgMoeda, "edtFiltrarMoeda");
    btnFiltrarMoeda = lookupButton(rgMoeda, "btnFiltrarMoeda");
    txtFiltrarMoeda = description(rgMoeda, "txtFiltrarMoeda", QStringLiteral("< Todas >"));
    edtConverterPara = codeField(rgMoeda, "edtConverterPara");
    // Starts read-only because filter mode is the default. rgMoedaPropertiesChange switches the
    // two currency fields' states.
    edtConverterPara->setReadOnly(true);
    btnConverterPara = lookupButton(rgMoeda, "btnConverterPara");
    txtConverterPara = description(rgMoeda, "txtConverterPara", QStringLiteral("< Todas >"));
    QGridLayout *moedaGrid = rgMoeda->grid();
    moedaGrid->setHorizontalSpacing(6);
    moedaGrid->addWidget(edtFiltrarMoeda, 0, 1);
    moedaGrid->addWidget(btnFiltrarMoeda, 0, 2);
    moedaGrid->addWidget(txtFiltrarMoeda, 0, 3);
    moedaGrid->addWidget(edtConverterPara, 1, 1);
    moedaGrid->addWidget(btnConverterPara, 1, 2);
    moedaGrid->addWidget(txtConverterPara, 1, 3);
    moedaGrid->setColumnStretch(3, 1);
    panel2Row->addWidget(rgMoeda);
    column->addWidget(panel_2);

    // panel_2B: the conversion rate, each source beside its item.
    panel_2B = named(new QWidget(area), "panel_2B");
    panel_2B->setFixedHeight(kAlturaPanel2B);
    auto *panel2BRow = new QHBoxLayout(panel_2B);
    panel2BRow->setContentsMargins(0, 0, 0, 0);
    rgConverterPara = new ui::RadioGroup(QString(), panel_2B);
    named(rgConverterPara, "rgConverterPara");
    rgConverterPara->setFlat(true);
    rgConverterPara->grid()->setContentsMargins(8, 2, 8, 2);
    rgConverterPara->addItem(QStringLiteral("Cotação do dia"), 0);
    rgConverterPara->addItem(QStringLiteral("Utilizar Cotação no valor"), 1);
    // Item 0 reads the quotation of the day, and item 1 a typed value. filtro maps them to
    // FonteCotacao in that order.
    rgConverterPara->setItemIndex(0);
    edtDataCotacao = new ui::DateEdit(rgConverterPara);
    named(edtDataCotacao, "edtDataCotacao");
    edtDataCotacao->setButtons(ui::DateEdit::ClearButton | ui::DateEdit::TodayButton);
    edtDataCotacao->setFixedWidth(130);
    edtValorCotacao = new TNumEdit(rgConverterPara);
    named(edtValorCotacao, "edtValorCotacao");
    edtValorCotacao->setDecimals(2);
    edtValorCotacao->setText(QString());
    edtValorCotacao->setFixedWidth(130);
    rgConverterPara->grid()->addWidget(edtDataCotacao, 0, 1);
    rgConverterPara->grid()->addWidget(edtValorCotacao, 1, 1);
    rgConverterPara->grid()->setColumnStretch(2, 1);
    panel2BRow->addWidget(rgConverterPara);
    column->addWidget(panel_2B);

    // Panel_3 and Panel_4: the categories and the report layout.
    Panel_3 = named(new QWidget(area), "Panel_3");
    auto *panel3Row = new QHBoxLayout(Panel_3);
    panel3Row->setContentsMargins(0, 0, 0, 0);
    rdjVendas = new ui::RadioGroup(QStringLiteral("Categoria"), Panel_3);
    named(rdjVendas, "rdjVendas");
    rdjVendas->setColumns(3);
    rdjVendas->addItem(QStringLiteral("Somente Vendas"));
    rdjVendas->addItem(QStringLiteral("Transferências"));
    rdjVendas->addItem(QStringLiteral("Vendas e Transferências"));
    rdjVendas->setItemIndex(0);
    panel3Row->addWidget(rdjVendas);
    column->addWidget(Panel_3);

    Panel_4 = named(new QWidget(area), "Panel_4");
    auto *panel4Row = new QHBoxLayout(Panel_4);
    panel4Row->setContentsMargins(0, 0, 0, 0);
    rdgTipoRel = new ui::RadioGroup(QStringLiteral("Opção"), Panel_4);
    named(rdgTipoRel, "rdgTipoRel");
    rdgTipoRel->setColumns(4);
    // The item order must match OpcaoRelatorio, since filtro casts the index directly into it.
    rdgTipoRel->addItem(QStringLiteral("Analítico"), QStringLiteral("A"));
    rdgTipoRel->addItem(QStringLiteral("Sintético"), QStringLiteral("S"));
    rdgTipoRel->addItem(QStringLiteral("Sintético por Cliente"));
    rdgTipoRel->addItem(QStringLiteral("Somente Resumo"));
    rdgTipoRel->setItemIndex(0);
    panel4Row->addWidget(rdgTipoRel);
    column->addWidget(Panel_4);
    column->addStretch(1);
}

void TF_RDemonstrativoResultadoVendaFaturamento::setTabOrder()
{
    // The tab order runs down the filter panel, then through each radio group's items with the
    // fields they guard.
    QList<QWidget *> order = {dbeEmpresa,          dbeAgente,         edtMatriz,       dbeCliente,
                              dbePedido,           dbeMemoLinhaProdutos, dbeProduto,   dbeAlmoxarifado,
                              edtRegiaoVendas,     edtCategoriaPedido, edtTipoCliente, cxDataInicial,
                              cxDataFinal,         dbeTabelaPreco,    ckbQuebraMotivoDevolucao,
                              CkBExibiTabelaPreco};
    auto addItems = [&](ui::RadioGroup *group) {
        for (int i = 0; i < group->count(); ++i)
            order << group->item(i);
    };
    addItems(rgMoeda);
    order << edtFiltrarMoeda << edtConverterPara;
    addItems(rgConverterPara);
    order << edtDataCotacao << edtValorCotacao;
    addItems(rdjVendas);
    addItems(rdgTipoRel);
    // Links each control to the next, so Tab walks the list from start to end.
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void TF_RDemonstrativoResultadoVendaFaturamento::bindHandlers()
{
    // What the form resource binds: the run to both toolbar buttons (the
    // view button has it from the base), before FormCreate keeps them.
    B_Imprime->onClick = [this](QObject *sender) { B_VisualizaClick(sender); };
    // The export runs the report's checks too, so it is guarded like them.
    B_Exportar->show();
    B_Exportar->onClick = [this](QObject *sender) {
        runGuarded(sender, [this](QObject *s) { B_ExportarClick(s); });
    };

    using Self = TF_RDemonstrativoResultadoVendaFaturamento;
    // Turns a member-function pointer into the button's click callback, bound to this form.
    auto bind = [this](ui::SpeedButton *button, void (Self::*handler)(QObject *)) {
        button->onClick = [this, handler](QObject *sender) { (this->*handler)(sender); };
    };
    bind(B_Empresa, &Self::B_EmpresaClick);
    bind(B_Agente, &Self::B_AgenteClick);
    bind(btnMatriz, &Self::btnMatrizClick);
    bind(B_Cliente, &Self::B_ClienteClick);
    bind(B_Pedido, &Self::B_PedidoClick);
    bind(B_Linha, &Self::B_LinhaClick);
    bind(B_Produto, &Self::B_ProdutoClick);
    bind(B_Almoxarifado, &Self::B_AlmoxarifadoClick);
    bind(B_RegiaoVendas, &Self::B_RegiaoVendasClick);
    bind(b_CategoriaPedido, &Self::b_CategoriaPedidoClick);
    bind(b_TipoPedido, &Self::b_TipoPedidoClick);
    bind(Btn_TabelaPreco, &Self::Btn_TabelaPrecoClick);
    bind(btnFiltrarMoeda, &Self::btnFiltrarMoedaClick);
    bind(btnConverterPara, &Self::btnConverterParaClick);

    // F3 in a field presses its lookup button (which does nothing while it
    // is disabled); every other key is the field's.
    auto f3 = [](ui::SpeedButton *button) {
        return [button](QObject *, int &key, Qt::KeyboardModifiers) {
            if (key != Qt::Key_F3)
                return;
            // Setting key to 0 consumes F3, so the field does not also process it after the lookup
            // opens.
            key = 0;
            button->click();
        };
    };
    dbeEmpresa->OnKeyDown = f3(B_Empresa);
    dbeAgente->OnKeyDown = f3(B_Agente);
    edtMatriz->OnKeyDown = f3(btnMatriz);
    dbeCliente->OnKeyDown = f3(B_Cliente);
    dbePedido->OnKeyDown = f3(B_Pedido);
    dbeMemoLinhaProdutos->OnKeyDown = f3(B_Linha);
    dbeProduto->OnKeyDown = f3(B_Produto);
    dbeAlmoxarifado->OnKeyDown = f3(B_Almoxarifado);
    edtRegiaoVendas->OnKeyDown = f3(B_RegiaoVendas);
    edtCategoriaPedido->OnKeyDown = f3(b_CategoriaPedido);
    edtTipoCliente->OnKeyDown = f3(b_TipoPedido);
    dbeTabelaPreco->OnKeyDown = f3(Btn_TabelaPreco);
    edtFiltrarMoeda->OnKeyDown = f3(btnFiltrarMoeda);
    edtConverterPara->OnKeyDown = f3(btnConverterPara);

    auto handler = [this](void (Self::*method)(QObject *)) {
        return [this, method](QObject *sender) { (this->*method)(sender); };
    };
    // Leaving a field checks its code and updates its description. Several lookup buttons call the
    // same handler after a choice.
    dbeEmpresa->OnExit = handler(&Self::dbeEmpresaExit);
    dbeAgente->OnExit = handler(&Self::NumEdit3Exit);
    edtMatriz->OnExit = handler(&Self::edtMatrizExit);
    dbeCliente->OnExit = handler(&Self::NumEdit4Exit);
    dbePedido->OnExit = handler(&Self::dbePedidoExit);
    dbeMemoLinhaProdutos->OnExit = handler(&Self::dbeMemoLinhaProdutosExit);
    dbeProduto->OnExit = handler(&Self::NumEdit8Exit);
    dbeAlmoxarifado->OnExit = handler(&Self::dbeAlmoxarifadoExit);
    edtRegiaoVendas->OnExit = handler(&Self::edtRegiaoVendasExit);
    edtCategoriaPedido->OnExit = handler(&Self::edtCategoriaPedidoExit);
    edtTipoCliente->OnExit = handler(&Self::edtTipoClienteExit);
    dbeTabelaPreco->OnExit = handler(&Self::dbeTabelaPrecoExit);
    edtFiltrarMoeda->OnExit = handler(&Self::edtFiltrarMoedaExit);
    edtConverterPara->OnExit = handler(&Self::edtConverterParaExit);
    edtDataCotacao->OnChange = handler(&Self::edtDataCotacaoChange);
    // The date edit's Today button uses the server's date, like every other default day on this
    // form.
    edtDataCotacao->today = [] { return hojeNoServidor(); };

    rgMoeda->OnChange = handler(&Self::rgMoedaPropertiesChange);
    rgConverterPara->OnChange = handler(&Self::rgConverterParaPropertiesChange);
}

QWidget *TF_RDemonstrativoResultadoVendaFaturamento::campo(CampoFiltro campoFiltro) const
{
    switch (campoFiltro) {
    case CampoFiltro::Nenhum: return nullptr;
    case CampoFiltro::Almoxarifado: return dbeAlmoxarifado;
    case CampoFiltro::DataInicial: return cxDataInicial;
    case CampoFiltro::DataFinal: return cxDataFinal;
    // A currency message focuses whichever currency field the current mode has enabled.
    case CampoFiltro::Moeda: return rgMoeda->ItemIndex() == 0 ? edtFiltrarMoeda : edtConverterPara;
    case CampoFiltro::DataCotacao: return edtDataCotacao;
    case CampoFiltro::ValorCotacao: return edtValorCotacao;
    case CampoFiltro::Empresa: return dbeEmpresa;
    case CampoFiltro::LinhaProduto: return dbeMemoLinhaProdutos;
    case CampoFiltro::TabelaPreco: return dbeTabelaPreco;
    }
    return nullptr;
}

void TF_RDemonstrativoResultadoVendaFaturamento::focusBack(QWidget *field)
{
    // A hidden or disabled control cannot take focus; for example, edtValorCotacao while panel_2B
    // is hidden.
    if (field->isVisible() && field->isEnabled())
        field->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------
// Show handler

void TF_RDemonstrativoResultadoVendaFaturamento::FormShow()
{
    // The base's show handler runs first. The fields below are then set on every show.
    TF_Print_Form5::FormShow();
    dbeEmpresa->setPlainText(db::formatFloat(EmpresaAtual().toDouble()));
    dbeEmpresaExit(dbeEmpresa);
    const QDate hoje = hojeNoServidor();
    cxDataInicial->setDate(hoje);
    cxDataFinal->setDate(hoje);
    // The change handler runs once, with "Filtrar Moeda" selected.
    if (rgMoeda->ItemIndex() != 0)
        rgMoeda->setItemIndex(0);
    else
        rgMoedaPropertiesChange(rgMoeda);
    // Read once per show. It gives the registration-number column heading in lookups and the
    // head-office warning text.
    nomenclaturaRegistroExterior_ = sales_results::nomenclaturaRegistroExterior();
    // The "0" of "all" for product lines and price tables; preparaListaDaPesquisa removes it once
    // a code is chosen.
    dbeMemoLinhaProdutos->addLine(QStringLiteral("0"));
    dbeTabelaPreco->addLine(QStringLiteral("0"));
}

// ---------------------------------------------------------------------------
// Lookup buttons

bool TF_RDemonstrativoResultadoVendaFaturamento::pesquisa(TNumEdit *field, const QString &sql, int resultField,
                                                          int defaultField, int defaultOperator)
{
    // Focusing the field before the dialog opens lets another field's exit handler run first,
    // rather than after the choice is written.
    field->setFocus(Qt::OtherFocusReason);
    const db::Variant escolhido =
        pesquisaGlobal().Open(sql, resultField, defaultField, defaultOperator, pgWordSearch, QString());
    // Nothing chosen leaves the field untouched, and the caller then skips its exit handler.
    if (escolhido.isNullOrEmpty())
        return false;
    field->setValue(escolhido.toDouble());
    field->setFocus(Qt::OtherFocusReason);
    return true;
}

bool TF_RDemonstrativoResultadoVendaFaturamento::pesquisa(ui::Memo *memo, const QString &sql, int resultField,
                                                          int defaultField, int defaultOperator)
{
    memo->setFocus(Qt::OtherFocusReason);
    const db::Variant escolhido =
        pesquisaGlobal().Open(sql, resultField, defaultField, defaultOperator, pgWordSearch, QString());
    if (escolhido.isNullOrEmpty())
        return false;
    // The memo overload appends the choice as a new line instead of replacing what is there.
    memo->addLine(escolhido.toText());
    memo->setFocus(Qt::OtherFocusReason);
    return true;
}

void TF_RDemonstrativoResultadoVendaFaturamento::B_EmpresaClick(QObject *)
{
    const QString sql = QStringLiteral(
        "SELECT codigo_empresa \"Código\", formata_09(codigo_empresa) || ' - ' || razao_social \"Empresa\" "
        "FROM empresa WHERE permissao_empresa(codigo_empresa) = 1 ORDER BY \"Empresa\"");
    // The chosen company is added to the memo, and the exit handler then clears the placeholder.
    if (pesquisa(dbeEmpresa, sql, 1, 1, 1))
        dbeEmpresaExit(dbeEmpresa);
}

void TF_RDemonstrativoResultadoVendaFaturamento::B_AgenteClick(QObject *)
{
    const QString sql = QStringLiteral(
        "SELECT DISTINCT codigo_representante \"Código\", razao_social \"Agente\", uf "
        "FROM representante ORDER BY razao_social");
    if (pesquisa(dbeAgente, sql, 1, 1, 1))
        NumEdit3Exit(dbeAgente);
}

void TF_RDemonstrativoResultadoVendaFaturamento::btnMatrizClick(QObject *)
{
    // A new head office makes the chosen customer meaningless, whatever the
    // user then chooses here.  The focus moves first, so that leaving the
    // customer field does not write its own placeholder over this one.
    edtMatriz->setFocus(Qt::OtherFocusReason);
    dbeCliente->clear();
    lblCliente->setText(QStringLiteral("< Todos >"));
    const QString sql =
        QStringLiteral("SELECT DISTINCT c.codigo_cliente \"Código\", e.nome \"Matriz\", c.cgc_matriz %1 "
                       "FROM cliente c JOIN entidade e ON e.id_entidade = c.id_entidade "
                       "WHERE c.cgc = c.cgc_matriz ORDER BY c.cgc_matriz")
            .arg(alias(nomenclaturaRegistroExterior_));
    if (pesquisa(edtMatriz, sql, 1, 2, 3))
        edtMatrizExit(edtMatriz);
}

void TF_RDemonstrativoResultadoVendaFaturamento::B_ClienteClick(QObject *)
{
    // Focus first: leaving the head-office field settles cnpjMatriz.
    dbeCliente->setFocus(Qt::OtherFocusReason);
    QString sql = QStringLiteral(
                      "SELECT DISTINCT codigo_cliente \"Código\", razao_social \"Razão Social\", "
                      "nome_fantazia \"Nome Fantasia\", cgc %1 FROM cliente")
                      .arg(alias(nomenclaturaRegistroExterior_));
    // Only the branches of the chosen head office.
    if (edtMatriz->Value() != 0)
        sql += QStringLiteral(" WHERE cgc <> cgc_matriz AND cgc_matriz = ") + literal(cnpjMatriz_);
    sql += QStringLiteral(" ORDER BY cgc");
    if (pesquisa(dbeCliente, sql, 1, 2, 3))
        NumEdit4Exit(dbeCliente);
}

void TF_RDemonstrativoResultadoVendaFaturamento::B_PedidoClick(QObject *)
{
    // Each condition is off when its field is 0 (the column then equals
    // itself).  The codes are numbers the fields parsed, so they are
    // written as numbers.
    const QString sql =
        QStringLiteral("SELECT sequencial_pedido \"Pedido\", data_faturamento \"Data Emissão\", "
                       "codigo_empresa \"Código Empresa\", sequencial_romaneio \"Romaneio\" FROM pedido "
                       "WHERE codigo_representante = CASE WHEN %1 = 0 THEN codigo_representante ELSE %1 END "
                       "AND codigo_cliente = CASE WHEN %2 = 0 THEN codigo_cliente ELSE %2 END")
            .arg(codigo(dbeAgente))
            .arg(codigo(dbeCliente));
    if (pesquisa(dbePedido, sql, 1, 1, 1))
        dbePedidoExit(dbePedido);
}

void TF_RDemonstrativoResultadoVendaFaturamento::preparaListaDaPesquisa(ui::Memo *memo, int chave)
{
    // The entries under this key are emptied before the memo's codes are written, so codes removed
    // from the memo are offered again.
    LimpaClausulaIn(chave);
    // The code about to be chosen replaces the "0" of "all".
    if (textoAparado(memo) == QLatin1String("0"))
        memo->clear();
    for (const QString &line : memo->Lines()) {
        const QString codigoTexto = line.trimmed();
        if (codigoTexto.isEmpty())
            continue;
        // Listed as the lookup compares it: the code's plain text, so that
        // " 7" and "07" leave out the code 7 as well.
        bool inteiro = false;
        // A code that does not parse as an integer, such as "A1", is listed as typed. That matches
        // no line code, which is compared as integer text.
        const qlonglong n = codigoTexto.toLongLong(&inteiro);
        InsereClausulaIn(chave, db::Variant::fromUString(inteiro ? QString::number(n) : codigoTexto));
    }
}

void TF_RDemonstrativoResultadoVendaFaturamento::B_LinhaClick(QObject *)
{
    // Codes already in the memo are entered under kChaveLinhas, and the statement below leaves
    // them out of the choices.
    preparaListaDaPesquisa(dbeMemoLinhaProdutos, sales_results::kChaveLinhas);
    // The list holds text; the code is compared as text, like with like.
    const QString sql = QStringLiteral(
        "SELECT l.codigo_linha \"Código\", l.descricao \"Descrição\" FROM linha l "
        "WHERE NOT EXISTS (SELECT 1 FROM clausula_in c WHERE c.chave = %1 "
        "AND c.caracter = CAST(l.codigo_linha AS VARCHAR(20)))")
                            .arg(sales_results::kChaveLinhas);
    if (pesquisa(dbeMemoLinhaProdutos, sql, 1, 1, 1))
        dbeMemoLinhaProdutosExit(dbeMemoLinhaProdutos);
}

void TF_RDemonstrativoResultadoVendaFaturamento::B_ProdutoClick(QObject *)
{
    QString sql = QStringLiteral(
                      "SELECT p.codigo_produto \"Código\", p.descricao \"Descrição\" "
                      "FROM produto p JOIN linha l ON l.sequencial_linha = p.sequencial_linha "
                      "WHERE EXISTS (SELECT 1 FROM item_pedido i WHERE i.sequencial_produto = p.sequencial_produto "
                      "AND i.sequencial_pedido = CASE WHEN %1 = 0 THEN i.sequencial_pedido ELSE %1 END)")
                      .arg(codigo(dbePedido));
    // vLinhaProdutos_ is the list that dbeMemoLinhaProdutosExit last built. "0" or empty means no
    // line filter.
    const QString linhas = vLinhaProdutos_.trimmed();
    if (!linhas.isEmpty() && linhas != QLatin1String("0")) {
        // Line codes are whole numbers; a typed line that is none matches
        // no line, and only numbers parsed here reach the statement.
        QStringList codigos;
        for (const QString &parte : linhas.split(QLatin1Char(','))) {
            bool inteiro = false;
            const qlonglong n = parte.trimmed().toLongLong(&inteiro);
            if (inteiro)
                codigos << QString::number(n);
        }
        // For example, "3, x, 7" gives IN (3, 7), while "x" alone gives 1 = 0 and an empty list.
        sql += codigos.isEmpty() ? QStringLiteral(" AND 1 = 0")
                                 : QStringLiteral(" AND l.codigo_linha IN (%1)").arg(codigos.join(QStringLiteral(", ")));
    }
    // Ordered as numbers, so product 10 comes after 9 and not after 1.
    sql += QStringLiteral(" ORDER BY CAST(p.codigo_produto AS NUMERIC)");
    if (pesquisa(dbeProduto, sql, 1, 1, 1))
        NumEdit8Exit(dbeProduto);
}

void TF_RDemonstrativoResultadoVendaFaturamento::B_AlmoxarifadoClick(QObject *)
{
    dbeAlmoxarifado->setFocus(Qt::OtherFocusReason);
    TF_PesquisaGlobal5Report &dialog = pesquisaRelatorio();
    dialog.parametrosPesquisa.Sql = QStringLiteral(
        "SELECT codigo_almoxarifado \"Código\", nome \"Descrição\", ativo FROM almoxarifado ORDER BY \"Código\"");
    // A null result or an empty list means the dialog was cancelled, and the field keeps its code.
    const std::unique_ptr<QStringList> escolhidos = dialog.Open();
    if (!escolhidos || escolhidos->isEmpty())
        return;
    // An empty grid confirmed gives one empty text: the field is emptied,
    // and its check asks for a warehouse.
    dbeAlmoxarifado->setText(escolhidos->first());
    dbeAlmoxarifado->setFocus(Qt::OtherFocusReason);
    dbeAlmoxarifadoExit(dbeAlmoxarifado);
}

void TF_RDemonstrativoResultadoVendaFaturamento::B_RegiaoVendasClick(QObject *)
{
    const QString sql = QStringLiteral(
        "SELECT sequencial_regiao_venda \"Código\", nome \"Descrição\" FROM regiao_venda ORDER BY nome");
    if (pesquisa(edtRegiaoVendas, sql, 1, 2, 3))
        edtRegiaoVendasExit(edtRegiaoVendas);
}

void TF_RDemonstrativoResultadoVendaFaturamento::b_CategoriaPedidoClick(QObject *)
{
    const QString sql = QStringLiteral(
        "SELECT sequencial_categoria_pedido \"Código\", descricao \"Descrição\" FROM categoria_pedido "
        "WHERE ativa = 1 ORDER BY descricao");
    if (pesquisa(edtCategoriaPedido, sql, 1, 2, 3))
        edtCategoriaPedidoExit(edtCategoriaPedido);
}

void TF_RDemonstrativoResultadoVendaFaturamento::b_TipoPedidoClick(QObject *)
{
    const QString sql = QStringLiteral(
        "SELECT codigo_tipo_cliente \"Código\", descricao \"Descrição\" FROM tipo_cliente ORDER BY descricao");
    if (pesquisa(edtTipoCliente, sql, 1, 2, 3))
        edtTipoClienteExit(edtTipoCliente);
}

void TF_RDemonstrativoResultadoVendaFaturamento::Btn_TabelaPrecoClick(QObject *)
{
    preparaListaDaPesquisa(dbeTabelaPreco, sales_results::kChaveTabelasPrecoListadas);
    const QString sql = QStringLiteral(
        "SELECT t.descricao \"Descrição\", t.numero_tabela \"Número\" FROM tabela_preco t "
        "WHERE NOT EXISTS (SELECT 1 FROM clausula_in c WHERE c.chave = %1 "
        "AND c.caracter = CAST(t.numero_tabela AS VARCHAR(20))) AND t.cancelado = 0 "
        "ORDER BY t.descricao, t.numero_tabela")
                            .arg(sales_results::kChaveTabelasPrecoListadas);
    // The table's number is the second column here, so result field 2 is passed where the other
    // lookups pass 1.
    if (pesquisa(dbeTabelaPreco, sql, 2, 1, 1))
        dbeTabelaPrecoExit(dbeTabelaPreco);
}

namespace {
// Both currency lookups offer the same list of indices.
const QString kSqlMoedas =
    QStringLiteral("SELECT codigo_indice \"Código\", cifra \"Cifra\", descricao \"Descrição\" FROM indice");
}

void TF_RDemonstrativoResultadoVendaFaturamento::btnFiltrarMoedaClick(QObject *)
{
    // F3 in the locked field must not open the lookup.
    if (!btnFiltrarMoeda->isEnabled())
        return;
    if (pesquisa(edtFiltrarMoeda, kSqlMoedas, 1, 1, 1))
        edtFiltrarMoedaExit(edtFiltrarMoeda);
}

void TF_RDemonstrativoResultadoVendaFaturamento::btnConverterParaClick(QObject *)
{
    if (!btnConverterPara->isEnabled())
        return;
    if (pesquisa(edtConverterPara, kSqlMoedas, 1, 1, 1))
        edtConverterParaExit(edtConverterPara);
}

// ---------------------------------------------------------------------------
// Code checks

void TF_RDemonstrativoResultadoVendaFaturamento::confereCodigo(TNumEdit *field, QLabel *label,
                                                               const QString &tabela, const QString &coluna,
                                                               const QString &colunaChave,
                                                               const QString &naoEncontrado)
{
    // Code 0 means no filter: the placeholder is shown and nothing is looked up.
    if (codigo(field) == 0) {
        label->setText(kTodos);
        return;
    }
    // BuscaCampo is given the table, the description column and the key column with the field's
    // code. A null or empty result counts as not found.
    const db::Variant descricao = BuscaCampo(tabela, coluna, colunaChave, QString(), chave(field));
    if (descricao.isNullOrEmpty()) {
        // Not found keeps the typed code and clears the description, then sends focus back for
        // correction. confereCodigoOuZera zeroes the code instead.
        ui::messageBox(naoEncontrado, windowTitle(), ui::BoxIcon::Information);
        label->clear();
        focusBack(field);
        return;
    }
    label->setText(descricao.toText());
}

void TF_RDemonstrativoResultadoVendaFaturamento::confereCodigoOuZera(TNumEdit *field, QLabel *label,
                                                                     const QString &placeholder,
                                                                     const QString &tabela, const QString &coluna,
                                                                     const QString &colunaChave,
                                                                     const QString &naoEncontrado)
{
    if (codigo(field) == 0) {
        label->setText(placeholder);
        return;
    }
    const db::Variant descricao = BuscaCampo(tabela, coluna, colunaChave, QString(), chave(field));
    if (descricao.isNullOrEmpty()) {
        ui::messageDlg(naoEncontrado, ui::MsgDlgType::Warning, {ui::MsgDlgBtn::OK});
        // The code goes back to 0 and the placeholder returns before ui::abort, so the panel shows
        // no code whose check failed.
        field->setValue(0);
        label->setText(placeholder);
        ui::abort();
    }
    label->setText(descricao.toText());
}

void TF_RDemonstrativoResultadoVendaFaturamento::dbeEmpresaExit(QObject *)
{
    // The codes are checked by the run; here only the placeholder follows.
    lblEmpresa->setText(dbeEmpresa->Text().isEmpty() ? kTodos : QString());
}

void TF_RDemonstrativoResultadoVendaFaturamento::NumEdit3Exit(QObject *)
{
    confereCodigo(dbeAgente, lblAgente, QStringLiteral("representante"), QStringLiteral("razao_social"),
                  QStringLiteral("codigo_representante"), QStringLiteral("O agente informado não foi encontrado!"));
}

void TF_RDemonstrativoResultadoVendaFaturamento::edtMatrizExit(QObject *)
{
    if (codigo(edtMatriz) == 0) {
        txtMatriz->setText(kTodos);
        // With no head office, the registration number is emptied. It reaches SQL as a null
        // cliente_matriz.
        cnpjMatriz_.clear();
        return;
    }
    // matrizDoCliente gives the head office's registration number and name for the typed code, or
    // nothing when it is not a head office.
    const std::optional<sales_results::Matriz> matriz = sales_results::matrizDoCliente(edtMatriz->Value());
    if (!matriz) {
        ui::messageDlg(sales_results::naoPertenceAMatriz(nomenclaturaRegistroExterior_),
                       ui::MsgDlgType::Warning, {ui::MsgDlgBtn::OK});
        // Back in the field first: entering a numeric edit writes its value
        // out, which would turn the emptied field into "0".
        focusBack(edtMatriz);
        edtMatriz->clear();
        cnpjMatriz_.clear();
        txtMatriz->clear();
        ui::abort();
    }
    // Stored for B_ClienteClick's branch filter and for filtro's clienteMatriz.
    cnpjMatriz_ = matriz->cnpj;
    txtMatriz->setText(matriz->nome);
}

void TF_RDemonstrativoResultadoVendaFaturamento::NumEdit4Exit(QObject *)
{
    confereCodigo(dbeCliente, lblCliente, QStringLiteral("cliente"), QStringLiteral("nome_fantazia"),
                  QStringLiteral("codigo_cliente"), QStringLiteral("O cliente informado não foi encontrado!"));
}

void TF_RDemonstrativoResultadoVendaFaturamento::dbePedidoExit(QObject *)
{
    confereCodigo(dbePedido, Label13, QStringLiteral("pedido"), QStringLiteral("sequencial_pedido"),
                  QStringLiteral("sequencial_pedido"), QStringLiteral("O pedido informado não foi encontrado!"));
}

QString TF_RDemonstrativoResultadoVendaFaturamento::MontaListaLinhas() const
{
    // The first line kept as typed, the later ones trimmed: "3", an empty
    // line and " 7 " give "3, 7".
    QString lista;
    for (const QString &line : dbeMemoLinhaProdutos->Lines()) {
        if (line.trimmed().isEmpty())
            continue;
        // Lines of only blanks are skipped, so they never produce an empty list entry.
        lista += lista.isEmpty() ? line : QStringLiteral(", ") + line.trimmed();
    }
    return lista;
}

void TF_RDemonstrativoResultadoVendaFaturamento::dbeMemoLinhaProdutosExit(QObject *)
{
    const QString texto = textoAparado(dbeMemoLinhaProdutos);
    // Any code other than the lone "0" clears the placeholder. For example, "0" stays as it is and
    // shows <Todas>, while an emptied memo gets its "0" back.
    if (!texto.isEmpty() && texto != QLatin1String("0")) {
        lblLinha->clear();
    } else {
        if (texto.isEmpty())
            dbeMemoLinhaProdutos->setLines({QStringLiteral("0")});
        lblLinha->setText(kTodas);
    }
    // Rebuilt on every exit, so B_ProdutoClick always filters by the lines now in the memo.
    vLinhaProdutos_ = MontaListaLinhas();
}

void TF_RDemonstrativoResultadoVendaFaturamento::NumEdit8Exit(QObject *)
{
    confereCodigo(dbeProduto, lblProduto, QStringLiteral("produto"), QStringLiteral("descricao"),
                  QStringLiteral("codigo_produto"), QStringLiteral("O produto informado não foi encontrado!"));
}

void TF_RDemonstrativoResultadoVendaFaturamento::dbeAlmoxarifadoExit(QObject *)
{
    // Unlike the other codes, 0 is refused here: the warehouse of cost is required.
    if (codigo(dbeAlmoxarifado) == 0) {
        ui::messageBox(QStringLiteral("Informe o Almoxarifado de Custo!"), QStringLiteral("Atenção"),
                       ui::BoxIcon::Warning);
        lblAlmoxarifado->clear();
        focusBack(dbeAlmoxarifado);
        ui::abort();
    }
    // A non-zero code then goes through the ordinary check, which keeps an unknown code and
    // focuses the field.
    confereCodigo(dbeAlmoxarifado, lblAlmoxarifado, QStringLiteral("almoxarifado"), QStringLiteral("nome"),
                  QStringLiteral("codigo_almoxarifado"),
                  QStringLiteral("O almoxarifrado de custo informado não foi encontrado!"));
}

void TF_RDemonstrativoResultadoVendaFaturamento::edtRegiaoVendasExit(QObject *)
{
    confereCodigoOuZera(edtRegiaoVendas, lblRegiaoVendas, kTodas, QStringLiteral("regiao_venda"),
                        QStringLiteral("nome"), QStringLiteral("sequencial_regiao_venda"),
                        QStringLiteral("Região de Venda não Encontrada!"));
}

void TF_RDemonstrativoResultadoVendaFaturamento::edtCategoriaPedidoExit(QObject *)
{
    confereCodigoOuZera(edtCategoriaPedido, lblCategoriaPedido, kTodas, QStringLiteral("categoria_pedido"),
                        QStringLiteral("descricao"), QStringLiteral("sequencial_categoria_pedido"),
                        QStringLiteral("Categoria Pedido não Encontrada!"));
}

void TF_RDemonstrativoResultadoVendaFaturamento::edtTipoClienteExit(QObject *)
{
    // Reset first so a cleared or refused type leaves no sequence number from a previous type in
    // the filter.
    vSequencialTipoCliente_ = 0;
    confereCodigoOuZera(edtTipoCliente, lblTipoCliente, kTodos, QStringLiteral("tipo_cliente"),
                        QStringLiteral("descricao"), QStringLiteral("codigo_tipo_cliente"),
                        QStringLiteral("Tipo de Cliente não Encontrado!"));
    if (codigo(edtTipoCliente) == 0)
        return;
    // The filter needs sequencial_tipo_cliente, a different column from the typed
    // codigo_tipo_cliente, so it is read separately.
    const db::Variant sequencial = BuscaCampo(QStringLiteral("tipo_cliente"), QStringLiteral("sequencial_tipo_cliente"),
                                              QStringLiteral("codigo_tipo_cliente"), QString(), chave(edtTipoCliente));
    // The report filters by the sequence number; a type without one cannot
    // filter anything, so it is refused like an unknown type rather than
    // silently leaving the report unfiltered.
    if (sequencial.isNullOrEmpty()) {
        ui::messageDlg(QStringLiteral("Tipo de Cliente sem número sequencial cadastrado!"), ui::MsgDlgType::Warning,
                       {ui::MsgDlgBtn::OK});
        edtTipoCliente->setValue(0);
        lblTipoCliente->setText(kTodos);
        ui::abort();
    }
    // Held as a double; filtro rounds it to an integer with llround.
    vSequencialTipoCliente_ = sequencial.toDouble();
}

void TF_RDemonstrativoResultadoVendaFaturamento::dbeTabelaPrecoExit(QObject *)
{
    const QString texto = textoAparado(dbeTabelaPreco);
    if (!texto.isEmpty() && texto != QLatin1String("0")) {
        Lbl_TabelaPreco->clear();
    } else {
        if (texto.isEmpty())
            dbeTabelaPreco->setLines({QStringLiteral("0")});
        Lbl_TabelaPreco->setText(kTodas);
    }
}

void TF_RDemonstrativoResultadoVendaFaturamento::confereMoeda(TNumEdit *field, QLabel *label, bool leCotacao)
{
    // No currency, or a negative code, just clears the description without a warning; the run asks
    // for a missing currency.
    if (codigo(field) <= 0) {
        label->clear();
        return;
    }
    const std::optional<QString> descricao = sales_results::descricaoMoeda(codigo(field));
    // An unknown currency keeps its code and reads no rate. The user is sent back to correct it.
    if (!descricao) {
        ui::messageDlg(QStringLiteral("ATENÇÃO! Moeda não localizada. Por favor verifique."), ui::MsgDlgType::Warning,
                       {ui::MsgDlgBtn::OK});
        label->clear();
        focusBack(field);
        return;
    }
    label->setText(*descricao);
    // Only the conversion target needs a rate; the filter currency does not.
    if (leCotacao)
        atualizaCotacao();
}

void TF_RDemonstrativoResultadoVendaFaturamento::edtFiltrarMoedaExit(QObject *)
{
    confereMoeda(edtFiltrarMoeda, txtFiltrarMoeda, false);
}

void TF_RDemonstrativoResultadoVendaFaturamento::edtConverterParaExit(QObject *)
{
    confereMoeda(edtConverterPara, txtConverterPara, true);
}

void TF_RDemonstrativoResultadoVendaFaturamento::atualizaCotacao()
{
    const int64_t moeda = codigo(edtConverterPara);
    // The rate of the day the panel shows, which is the day the amounts are
    // converted at; the server's day while the date edit holds none.
    const QDate dia = edtDataCotacao->date().value_or(hojeNoServidor());
    const std::optional<double> valor = sales_results::valorIndice(moeda, dia);
    if (!valor) {
        // The old rate is cleared before the warning, so no rate from another currency or day
        // stays in the field.
        edtValorCotacao->clear();
        ui::messageDlg(QStringLiteral("A moeda %1 não tem cotação em %2! Informe a data ou o valor da cotação.")
                           .arg(moeda)
                           .arg(dia.toString(QStringLiteral("dd/MM/yyyy"))),
                       ui::MsgDlgType::Warning, {ui::MsgDlgBtn::OK});
        return;
    }
    edtValorCotacao->setValue(*valor);
}

void TF_RDemonstrativoResultadoVendaFaturamento::edtDataCotacaoChange(QObject *)
{
    // With "Cotação do dia" the rate shown is that of the day shown; a
    // fixed value the user typed is left alone.
    if (rgMoeda->ItemIndex() == 1 && rgConverterPara->ItemIndex() == 0 && edtDataCotacao->date() &&
        codigo(edtConverterPara) > 0)
        atualizaCotacao();
}

void TF_RDemonstrativoResultadoVendaFaturamento::rgConverterParaPropertiesChange(QObject *Sender)
{
    // Switching to "Cotação do dia" reads the shown day's rate. Switching to a typed value leaves
    // the field as it is.
    edtDataCotacaoChange(Sender);
}

// ---------------------------------------------------------------------------
// Currency mode

int64_t TF_RDemonstrativoResultadoVendaFaturamento::moedaNacional()
{
    const db::Variant v = BuscaConfiguracao(QStringLiteral("MOEDA_NACIONAL"));
    // A missing or empty setting counts as 0, meaning no national currency.
    return v.isNullOrEmpty() ? 0 : v.toInt64();
}

void TF_RDemonstrativoResultadoVendaFaturamento::setCurrencyFieldEnabled(TNumEdit *field, ui::SpeedButton *button,
                                                                         bool enabled)
{
    // The field is made read-only rather than disabled. ClickFocus takes it out of the Tab chain,
    // and the button colour marks it as locked.
    field->setReadOnly(!enabled);
    field->setFocusPolicy(enabled ? Qt::StrongFocus : Qt::ClickFocus);
    QPalette p = field->palette();
    const QPalette &app = QApplication::palette();
    p.setColor(QPalette::Base, enabled ? app.color(QPalette::Base) : app.color(QPalette::Button));
    field->setPalette(p);
    button->setEnabled(enabled);
}

void TF_RDemonstrativoResultadoVendaFaturamento::rgMoedaPropertiesChange(QObject *)
{
    // Read on each mode change, so a setting changed meanwhile is proposed at once.
    const int64_t nacional = moedaNacional();
    TNumEdit *proposto = nullptr;
    if (rgMoeda->ItemIndex() == 0) {
        // The panel's height comes and goes with it; a second show finds it
        // already hidden.
        if (!panel_2B->isHidden()) {
            // Taking the panel's height off the form keeps the form's other panels where they were
            // instead of leaving a gap.
            setFormHeight(height() - panel_2B->height());
            panel_2B->hide();
        }
        setCurrencyFieldEnabled(edtFiltrarMoeda, btnFiltrarMoeda, true);
        // The other mode's code is emptied, so filtro's codigoMoeda can come only from the active
        // field.
        edtConverterPara->clear();
        txtConverterPara->clear();
        setCurrencyFieldEnabled(edtConverterPara, btnConverterPara, false);
        proposto = edtFiltrarMoeda;
    } else {
        if (panel_2B->isHidden()) {
            setFormHeight(height() + panel_2B->height());
            panel_2B->show();
        }
        setCurrencyFieldEnabled(edtFiltrarMoeda, btnFiltrarMoeda, false);
        edtFiltrarMoeda->clear();
        txtFiltrarMoeda->clear();
        setCurrencyFieldEnabled(edtConverterPara, btnConverterPara, true);
        // The day first, so that the rate read for the target is that day's.
        edtDataCotacao->setDate(hojeNoServidor());
        proposto = edtConverterPara;
    }
    if (nacional > 0) {
        proposto->setValue(static_cast<double>(nacional));
    } else {
        // Nothing to propose: the field stays empty for the user to fill,
        // and the run asks for a currency if it is still empty then.
        proposto->clear();
        ui::messageDlg(QStringLiteral("Moeda nacional não configurada! Informe a moeda."), ui::MsgDlgType::Warning,
                       {ui::MsgDlgBtn::OK});
    }
    // The proposed field's exit handler checks the currency and, for conversion, reads its rate,
    // just as if the user had typed it.
    if (proposto == edtFiltrarMoeda)
        edtFiltrarMoedaExit(edtFiltrarMoeda);
    else
        edtConverterParaExit(edtConverterPara);
}

// ---------------------------------------------------------------------------
// The run

sales_results::ReportFilter TF_RDemonstrativoResultadoVendaFaturamento::filtro() const
{
    using namespace sales_results;
    ReportFilter f;
    f.codigoRepresentante = codigo(dbeAgente);
    f.codigoCliente = codigo(dbeCliente);
    f.sequencialPedido = codigo(dbePedido);
    f.codigoProduto = codigo(dbeProduto);
    f.codigoMatriz = codigo(edtMatriz);
    // The registration number stored by edtMatrizExit, not the typed code, goes to cliente_matriz.
    f.clienteMatriz = cnpjMatriz_;
    f.utilizaQuebraMotivo = ckbQuebraMotivoDevolucao->isChecked();
    f.codigoAlmoxarifado = codigo(dbeAlmoxarifado);
    f.sequencialRegiaoVenda = codigo(edtRegiaoVendas);
    f.categoriaSaida = codigo(edtCategoriaPedido);
    f.sequencialTipoCliente = static_cast<int64_t>(std::llround(vSequencialTipoCliente_));
    // Index 0 is sales only and 1 is transfers; any other index, including no selection, keeps
    // both.
    switch (rdjVendas->ItemIndex()) {
    case 0: f.operacoes = Operacoes::SomenteVendas; break;
    case 1: f.operacoes = Operacoes::Transferencias; break;
    default: f.operacoes = Operacoes::VendasETransferencias; break;
    }
    f.filtraMoeda = rgMoeda->ItemIndex() == 0;
    f.codigoMoeda = f.filtraMoeda ? codigo(edtFiltrarMoeda) : codigo(edtConverterPara);
    f.fonteCotacao = rgConverterPara->ItemIndex() == 0 ? FonteCotacao::CotacaoDoDia : FonteCotacao::ValorCotacao;
    // Only the text goes into the filter here. The run checks it and sets dataCotacao, as the
    // filter's comments describe.
    f.dataCotacaoTexto = edtDataCotacao->Text();
    // A blank rate field leaves valorCotacao unset, so VALOR_COTACAO goes as null.
    if (!edtValorCotacao->text().trimmed().isEmpty())
        f.valorCotacao = edtValorCotacao->Value();
    f.listaTabelaPreco = CkBExibiTabelaPreco->isChecked();
    f.dataInicialTexto = cxDataInicial->Text();
    f.dataFinalTexto = cxDataFinal->Text();
    // Clamped, so an index outside 0 to 3 (such as -1 with nothing selected) still maps to a
    // layout; -1 becomes Analitico.
    f.opcao = static_cast<OpcaoRelatorio>(std::clamp(rdgTipoRel->ItemIndex(), 0, 3));
    return f;
}

sales_results::ReportLists TF_RDemonstrativoResultadoVendaFaturamento::listas() const
{
    sales_results::ReportLists l;
    // Raw memo lines, blanks and the "0" of "all" included. How they are read is left to the run.
    l.empresas = dbeEmpresa->Lines();
    l.linhasProduto = dbeMemoLinhaProdutos->Lines();
    l.tabelasPreco = dbeTabelaPreco->Lines();
    return l;
}

void TF_RDemonstrativoResultadoVendaFaturamento::B_VisualizaClick(QObject *Sender)
{
    // The base handler runs before the filter is read.
    TF_Print_Form5::B_VisualizaClick(Sender);
    const sales_results::ReportFilter f = filtro();
    const sales_results::ReportLists l = listas();
    try {
        // The Print button prints; any other sender, such as View, previews.
        if (Sender == B_Imprime) {
            sales_results::PrinterOutput printer;
            run_->execute(f, l, printer);
        } else {
            // The preview window belongs to the form while it is open.
            sales_results::PreviewOutput preview(this);
            run_->execute(f, l, preview);
        }
    } catch (const sales_results::RunRefused &) {
        // The run has shown its message and focused the field.
        ui::abort();
    }
}

void TF_RDemonstrativoResultadoVendaFaturamento::B_ExportarClick(QObject *)
{
    const sales_results::ReportFilter f = filtro();
    const sales_results::ReportLists l = listas();
    try {
        // prepare returns the chosen report without output. The export is given the query of the
        // data set the run chose.
        report::Report &escolhido = run_->prepare(f, l);
        exportar_relatorio(&dataSets_->query(run_->chosenDataSet()), &escolhido, 0);
    } catch (const sales_results::RunRefused &) {
        ui::abort();
    }
}
