// TF_RDemonstrativoResultadoVendaFaturamento: the sales-results report
// form ("Demonstrativo de Resultado de Vendas").  Over the toolbar of its
// base it holds the filter panel: code fields with a lookup button (F3 in
// the field presses it) and a description label, three memos of several
// codes, the billing period, the currency mode with the conversion rate,
// and the report's categories and layout.  Leaving a field checks its code
// and shows the description; the lookup buttons open the shared lookup
// dialogs.  Both toolbar buttons run B_VisualizaClick, which collects the
// panel into a filter and hands it to the report run (preview or printer).
//
// The form owns the report's data sets, its layouts and the run, created
// with it and kept for every run.  Panel texts and messages are Portuguese
// in every language; only the base's captions and the form's caption are
// translated.
//
// Two cases the host database may present are decided here: without a
// national currency configured the currency fields stay empty and the user
// is told to choose one; a customer type without a sequence number cannot
// filter the report, so it is refused like an unknown type.
#pragma once

#include "forms/TF_Print_Form5.h"

#include <QString>

#include <cstdint>
#include <memory>

class QCheckBox;
class QLabel;
class TNumEdit;

namespace ui {
class DateEdit;
class Memo;
class RadioGroup;
}  // namespace ui

namespace sales_results {
enum class CampoFiltro;
class ReportDataSets;
class ReportLayouts;
class ReportRun;
class RunMessages;
struct ReportFilter;
struct ReportLists;
}  // namespace sales_results

class TF_RDemonstrativoResultadoVendaFaturamento : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_RDemonstrativoResultadoVendaFaturamento(
        QWidget *parent = nullptr, ui::LangDispatcher *dispatcher = ui::LangDispatcher::main());
    ~TF_RDemonstrativoResultadoVendaFaturamento() override;

    // The panels, top to bottom under the toolbar.
    QWidget *Panel_1;
    QWidget *panel_2;
    QWidget *panel_2B;  // 50 pixels high; shown only while converting
    QWidget *Panel_3;
    QWidget *Panel_4;

    // The filters, in tab order.
    ui::Memo *dbeEmpresa;
    ui::SpeedButton *B_Empresa;
    QLabel *lblEmpresa;
    TNumEdit *dbeAgente;
    ui::SpeedButton *B_Agente;
    QLabel *lblAgente;
    TNumEdit *edtMatriz;
    ui::SpeedButton *btnMatriz;
    QLabel *txtMatriz;
    TNumEdit *dbeCliente;
    ui::SpeedButton *B_Cliente;
    QLabel *lblCliente;
    TNumEdit *dbePedido;
    ui::SpeedButton *B_Pedido;
    QLabel *Label13;
    ui::Memo *dbeMemoLinhaProdutos;
    ui::SpeedButton *B_Linha;
    QLabel *lblLinha;
    TNumEdit *dbeProduto;
    ui::SpeedButton *B_Produto;
    QLabel *lblProduto;
    TNumEdit *dbeAlmoxarifado;
    ui::SpeedButton *B_Almoxarifado;
    QLabel *lblAlmoxarifado;
    TNumEdit *edtRegiaoVendas;
    ui::SpeedButton *B_RegiaoVendas;
    QLabel *lblRegiaoVendas;
    TNumEdit *edtCategoriaPedido;
    ui::SpeedButton *b_CategoriaPedido;
    QLabel *lblCategoriaPedido;
    TNumEdit *edtTipoCliente;
    ui::SpeedButton *b_TipoPedido;
    QLabel *lblTipoCliente;
    ui::DateEdit *cxDataInicial;
    ui::DateEdit *cxDataFinal;
    ui::Memo *dbeTabelaPreco;
    ui::SpeedButton *Btn_TabelaPreco;
    QLabel *Lbl_TabelaPreco;
    QCheckBox *ckbQuebraMotivoDevolucao;
    QCheckBox *CkBExibiTabelaPreco;
    ui::RadioGroup *rgMoeda;
    TNumEdit *edtFiltrarMoeda;
    ui::SpeedButton *btnFiltrarMoeda;
    QLabel *txtFiltrarMoeda;
    TNumEdit *edtConverterPara;
    ui::SpeedButton *btnConverterPara;
    QLabel *txtConverterPara;
    ui::RadioGroup *rgConverterPara;
    ui::DateEdit *edtDataCotacao;
    TNumEdit *edtValorCotacao;
    ui::RadioGroup *rdjVendas;
    ui::RadioGroup *rdgTipoRel;

    // What the exit handlers keep for the run and the lookups.
    const QString &nomenclaturaRegistroExterior() const { return nomenclaturaRegistroExterior_; }
    const QString &cnpjMatriz() const { return cnpjMatriz_; }
    double vSequencialTipoCliente() const { return vSequencialTipoCliente_; }
    const QString &vLinhaProdutos() const { return vLinhaProdutos_; }

    // The filter and the memos' lines as the panel holds them now.
    sales_results::ReportFilter filtro() const;
    sales_results::ReportLists listas() const;

    // Lookup buttons.
    void B_EmpresaClick(QObject *Sender);
    void B_AgenteClick(QObject *Sender);
    void btnMatrizClick(QObject *Sender);
    void B_ClienteClick(QObject *Sender);
    void B_PedidoClick(QObject *Sender);
    void B_LinhaClick(QObject *Sender);
    void B_ProdutoClick(QObject *Sender);
    void B_AlmoxarifadoClick(QObject *Sender);
    void B_RegiaoVendasClick(QObject *Sender);
    void b_CategoriaPedidoClick(QObject *Sender);
    void b_TipoPedidoClick(QObject *Sender);
    void Btn_TabelaPrecoClick(QObject *Sender);
    void btnFiltrarMoedaClick(QObject *Sender);
    void btnConverterParaClick(QObject *Sender);

    // Code checks on leaving a field.
    void dbeEmpresaExit(QObject *Sender);
    void NumEdit3Exit(QObject *Sender);  // dbeAgente
    void edtMatrizExit(QObject *Sender);
    void NumEdit4Exit(QObject *Sender);  // dbeCliente
    void dbePedidoExit(QObject *Sender);
    void dbeMemoLinhaProdutosExit(QObject *Sender);
    void NumEdit8Exit(QObject *Sender);  // dbeProduto
    void dbeAlmoxarifadoExit(QObject *Sender);
    void edtRegiaoVendasExit(QObject *Sender);
    void edtCategoriaPedidoExit(QObject *Sender);
    void edtTipoClienteExit(QObject *Sender);
    void dbeTabelaPrecoExit(QObject *Sender);
    void edtFiltrarMoedaExit(QObject *Sender);
    void edtConverterParaExit(QObject *Sender);
    // The user changed the day of the rate: the rate shown follows it.
    void edtDataCotacaoChange(QObject *Sender);

    // The currency mode, on every change of rgMoeda and once on show.
    void rgMoedaPropertiesChange(QObject *Sender);
    // The source of the conversion rate changed.
    void rgConverterParaPropertiesChange(QObject *Sender);

    // The run, bound to both toolbar buttons; the sender tells them apart.
    void B_VisualizaClick(QObject *Sender) override;
    // The export button: the run's checks and data sets, then the export
    // dialog for the report the run chose and the data set it prints.
    void B_ExportarClick(QObject *Sender);

protected:
    void FormShow() override;

private:
    void buildPanel();
    void bindHandlers();
    void setTabOrder();

    // The product-line memo's codes joined by ", " (see the .cpp).
    QString MontaListaLinhas() const;
    // Clears list key `chave` and lists the memo's codes under it, so the
    // lookup leaves them out.
    void preparaListaDaPesquisa(ui::Memo *memo, int chave);

    // Runs a single-choice lookup for a field (the steps every lookup
    // button shares); false when nothing was chosen.
    bool pesquisa(TNumEdit *field, const QString &sql, int resultField, int defaultField, int defaultOperator);
    bool pesquisa(ui::Memo *memo, const QString &sql, int resultField, int defaultField, int defaultOperator);

    // The check of the agent, customer, order and product fields: a code
    // missing from its table keeps its place with an empty label.
    void confereCodigo(TNumEdit *field, QLabel *label, const QString &tabela, const QString &coluna,
                       const QString &colunaChave, const QString &naoEncontrado);
    // The check of the region and category fields: a code missing from its
    // table goes back to 0.
    void confereCodigoOuZera(TNumEdit *field, QLabel *label, const QString &placeholder, const QString &tabela,
                             const QString &coluna, const QString &colunaChave, const QString &naoEncontrado);
    void confereMoeda(TNumEdit *field, QLabel *label, bool leCotacao);
    // Reads the target currency's rate on the day in edtDataCotacao into
    // edtValorCotacao; empties it, with a message, when there is none.
    void atualizaCotacao();
    // Locks or unlocks a currency field with its button.
    void setCurrencyFieldEnabled(TNumEdit *field, ui::SpeedButton *button, bool enabled);
    // The national currency's code, 0 when none is configured.
    int64_t moedaNacional();

    // A field whose check failed gets the focus back.
    void focusBack(QWidget *field);
    // The panel control of a field the run names; null for none.
    QWidget *campo(sales_results::CampoFiltro campoFiltro) const;

    QString nomenclaturaRegistroExterior_;
    QString cnpjMatriz_;
    double vSequencialTipoCliente_ = 0;
    QString vLinhaProdutos_;

    std::unique_ptr<sales_results::ReportDataSets> dataSets_;
    std::unique_ptr<sales_results::ReportLayouts> layouts_;
    std::unique_ptr<sales_results::RunMessages> runMessages_;
    std::unique_ptr<sales_results::ReportRun> run_;
};
