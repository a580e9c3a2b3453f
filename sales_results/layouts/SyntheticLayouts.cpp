// The synthetic layouts, declared band by band; see SyntheticLayouts.h.
//
// Every figure of the rows and of the customer and period totals is a
// column of the sales data set.  The layouts work out only the net line:
// each value is the period's sales figure minus the period's returns
// figure, and the average weight, the margin and its percentage are taken
// from those differences (not from the differences of the averages).
//
// The summary band holds "Total Geral:" and then, as one sub-report without
// rows of its own, what follows it: the returns listing with the net line
// moving down under it, and in the product layout the table per product
// line, which prints whole on one page.
#include "sales_results/layouts/SyntheticLayouts.h"

#include "platform/db/Query.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "sales_results/data/ReportDataSets.h"
#include "sales_results/data/ReportParameters.h"
#include "sales_results/layouts/ColumnGrid.h"
#include "sales_results/layouts/Formats.h"
#include "sales_results/layouts/LayoutContext.h"
#include "sales_results/layouts/LineSummaryTable.h"
#include "sales_results/layouts/ReturnsListing.h"

#include <array>

namespace sales_results {

namespace {

using report::Align;
using report::Element;
using namespace formats;
using namespace cells;

// The values of the net line.
enum Liquido {
    Qtde,
    Peso,
    PesoMedio,
    VendaBruta,
    Comissao,
    Icms,
    PisCofins,
    STIPI,
    Bonificacao,
    Despesas,
    VendaLiquida,
    Custo,
    Margem,
    PercMargem,    // kept, not printed
    PercImpresso,  // the "%" cell
    kLiquidos,
    kNenhum = -1,
};
// The report variables that hold them, in that order.
using NomesLiquido = std::array<const char *, kLiquidos>;

const NomesLiquido kLiquidoProduto = {
    "vQtdeSint", "vPesoSint", "vPrecoMedioSint", "vVendaBrutaSint", "vComissaoSint",
    "vIcmsSint", "vPisCofinsSint", "vSTIPISint", "vBonificacaoSint", "vDespesasAcessoriasSint",
    "vVendaLiqSint", "vCustoSint", "vMargemContribSint", "vPercMargemContribSint", "ppVariable1",
};
const NomesLiquido kLiquidoCliente = {
    "vQtdeSintCli", "vPesoSintCli", "vPesoMedioSintCli", "vVendaBrutaSintCli", "vComissaoSintCli",
    "vIcmsSintCli", "vPisCofinsSintCli", "vSTIPISintCli", "vBonificacaoSintCli", "vDespAcessoriasSintCli",
    "vVendaLiqSintCli", "vCustoSintCli", "vMargemContribSintCli", "vPercMargemContribSintCli", "ppVariable2",
};

// What tells the two layouts apart.
struct SyntheticVariant {
    QString name;
    DataSetId vendas;
    DataSetId devolucoes;
    FrameNames frame;
    double headerHeight;
    double headingPoints;
    QStringList smallHeadings;  // printed at 6 pt
    Align codeAlign;
    CurrencyColumnNames currency;
    const char *despesasGeral;  // the sales data set's accessory-expense total
    const char *percGeral;      // the "%" cell of "Total Geral:"
    const NomesLiquido *liquido;
    QString summaryBand;
    bool porCliente;      // a group per customer
    bool resumoPorLinha;  // the table per product line
    ListingLayout listing;
};

// The sales table: its columns with their cells on each line.  Columns 1 and
// 2 (product code and description) and the currency column 7 are declared
// on their own; there is no document column.
struct SyntheticColumn {
    int grid;
    QStringList heading;
    Cell item;
    Cell geral;    // "Total Geral:"
    Cell cliente;  // "Total Cliente:" (customer layout)
    int liquido;   // the net-line value printed, kNenhum for none
};

std::vector<SyntheticColumn> colunas(const SyntheticVariant &s)
{
    return {
        {4, H({"Qtde"}), F("QUANTIDADE", F0), F("QUANTIDADE_GERAL", F0), F("QUANTIDADE_CLIENTE", F0), Qtde},
        {5, H({"Peso"}), F("PESO", F3), F("PESO_GERAL", F3), F("PESO_CLIENTE", F3), Peso},
        {6, H({"Peso", "Médio"}), F("PESO_MEDIO", F2), F("PESO_MEDIO_GERAL", F2), F("PESO_MEDIO_CLIENTE", F2), PesoMedio},
        {8, H({"Preço", "Venda"}), F("PRECO", F3), F("PRECO_GERAL", F3), F("PRECO_CLIENTE", F3), kNenhum},
        {9, H({"Prazo", "Médio"}), F("PRAZO_MEDIO"), F("PRAZO_MEDIO_GERAL"), F("PRAZO_MEDIO_GERAL_CLIENTE"), kNenhum},
        {10, H({"Venda", "Bruta"}), F("VENDA_BRUTA", F2), F("VENDA_BRUTA_GERAL", F2), F("VENDA_BRUTA_CLIENTE", F2), VendaBruta},
        {11, H({"Frete"}), F("FRETE", F3), F("FRETE_GERAL", F3), F("FRETE_CLIENTE", F3), kNenhum},
        {12, H({"Comissão"}), F("COMISSAO", F3), F("COMISSAO_GERAL", F3), F("COMISSAO_CLIENTE", F3), Comissao},
        {13, H({"ICMS"}), F("ICMS", F2), F("ICMS_GERAL", F2), F("ICMS_CLIENTE", F2), Icms},
        {14, H({"PIS/COFINS"}), F("PIS_COFINS", F2), F("PIS_COFINS_GERAL", F2), F("PIS_COFINS_CLIENTE", F2), PisCofins},
        {15, H({"ST/IPI"}), F("STIPI", F2), F("STIPI_GERAL", F2), F("STIPI_CLIENTE", F2), STIPI},
        {16, H({"Desconto"}), F("DESCONTO", F2), F("DESCONTO_GERAL", F2), F("DESCONTO_CLIENTE", F2), Bonificacao},
        {17, H({"Acréscimo"}), F("DESPESAS_ACESSORIAS", F2), F(s.despesasGeral, F2), F("DESPESAS_ACESSORIAS_CLIENTE", F2), Despesas},
        {18, H({"Valor Total", "Venda", "Líquida"}), F("TOTAL_VENDA_LIQUIDA", F2), F("TOTAL_VENDA_LIQUIDA_GERAL", F2),
         F("TOTAL_VENDA_LIQUIDA_CLIENTE", F2), VendaLiquida},
        {19, H({"Custo", "Unitário"}), F("CUSTO", F3), F("CUSTO_GERAL", F3), F("CUSTO_CLIENTE", F3), kNenhum},
        {20, H({"Custo", "Total"}), F("CUSTO_TOTAL", F2), F("CUSTO_TOTAL_GERAL", F2), F("CUSTO_TOTAL_CLIENTE", F2), Custo},
        {21, H({"Margem de", "Contribuição"}), F("APURACAO", F2), F("APURACAO_GERAL", F2), F("APURACAO_CLIENTE", F2), Margem},
        {22, H({"%"}), F("PERC_LIQUIDO_ITEM", F2), F(s.percGeral, F2), F("PERC_LIQUIDO_CLIENTE", F2), PercImpresso},
    };
}

// Each net value: the sales data set's period figure minus the returns
// data set's period figure.
struct NetSource {
    Liquido valor;
    const char *vendas;
    const char *devolucoes;  // null: nothing to subtract
};

std::vector<NetSource> origens(const SyntheticVariant &s)
{
    return {
        {Qtde, "QUANTIDADE_GERAL", "QUANTIDADE_GERAL"},
        {Peso, "PESO_GERAL", "PESO_GERAL"},
        {VendaBruta, "VENDA_BRUTA_GERAL", "VENDA_BRUTA_GERAL"},
        {Comissao, "COMISSAO_GERAL", "COMISSAO_GERAL"},
        {Icms, "ICMS_GERAL", "ICMS_GERAL"},
        {PisCofins, "PIS_COFINS_GERAL", "PIS_COFINS_GERAL"},
        {STIPI, "STIPI_GERAL", "STIPI_GERAL"},
        {VendaLiquida, "TOTAL_VENDA_LIQUIDA_GERAL", "TOTAL_VENDA_LIQUIDA_GERAL"},
        {Custo, "CUSTO_TOTAL_GERAL", "CUSTO_TOTAL_GERAL"},
        // Returns carry no discount.
        {Bonificacao, "DESCONTO_GERAL", nullptr},
        {Despesas, s.despesasGeral, "DESPESAS_ACESSORIAS_GERAL"},
    };
}

// ppSummaryBand3BeforePrint / ppSummaryBand4BeforePrint: opens the period's
// returns and works out the net line.
void periodoTermina(report::Report &r, LayoutContext &ctx, const SyntheticVariant &s)
{
    const ReportFilter &f = ctx.filter();
    db::Query &devolucoes = ctx.dataSets().abreConsulta(s.devolucoes, f, f.dataInicial, f.dataFinal);
    auto devolvido = [&](const char *column) {
        // No returns in the period: nothing to set against the sales.
        if (!column || devolucoes.isEmpty() || devolucoes.eof())
            return 0.0;
        return devolucoes.fieldByName(QLatin1String(column)).asFloat();
    };
    // The period figures are the same on every row; the band prints after
    // the last one.
    const report::DataPipeline &vendas = *r.pipeline();
    std::array<double, kLiquidos> v{};
    for (const NetSource &o : origens(s))
        v[o.valor] = endingNumber(vendas, QLatin1String(o.vendas)) - devolvido(o.devolucoes);
    v[PesoMedio] = v[Peso] != 0 && v[Qtde] != 0 ? v[Peso] / v[Qtde] : 0;
    v[Margem] = v[VendaLiquida] - v[Custo];
    // A share of the net gross sale, not of the net sale.
    v[PercMargem] = v[Margem] != 0 && v[VendaBruta] != 0 ? v[Margem] / v[VendaBruta] * 100 : 0;
    v[PercImpresso] = v[PercMargem];
    for (size_t i = 0; i < v.size(); ++i)
        if (Element *e = r.element(QLatin1String((*s.liquido)[i])))
            e->setValue(db::Variant::fromDouble(v[i]));
}

// The column headings in the page header, between two full-width rules
// under the filter rows; every heading sits on the lower rule, centred over
// its column, so that neighbouring headings of 7 pt keep apart.
void addTitulos(report::Band &h, const SyntheticVariant &s, const std::vector<SyntheticColumn> &cols)
{
    const double topo = kFimDasLinhasDeFiltro + 0.5;
    const double base = topo + 0.4 + headingHeight(3, s.headingPoints);
    h.add(Element::line(s.name + QStringLiteral("_RegraTitulos")).at(0, topo).size(grid::kLargura, 0));
    h.add(Element::label(s.name + QStringLiteral("_LblProduto"), QStringLiteral("Produto"))
              .at(grid::x(1), base - headingHeight(1, 7)).size(grid::span(1, 3), headingHeight(1, 7)).font(7, true)
              .align(Align::Center));
    addCurrencyHeading(h, s.currency, 7, base - headingHeight(2, s.headingPoints), s.headingPoints);
    for (const SyntheticColumn &c : cols) {
        const double pontos = s.smallHeadings.contains(c.heading.first()) ? 6 : s.headingPoints;
        addHeading(h, s.name + QStringLiteral("_Titulo%1_").arg(c.grid), c.grid,
                   base - headingHeight(int(c.heading.size()), pontos), c.heading, TextStyle{pontos, true}, Align::Center);
    }
    h.add(Element::line(s.name + QStringLiteral("_RegraTitulosBase")).at(0, base + 0.4).size(grid::kLargura, 0));
}

// What follows "Total Geral:": the period's returns listing, the net line
// under it, and the table per product line.  No rows of its own: its title
// and summary bands print once.
std::shared_ptr<report::Report> fechamento(LayoutContext &ctx, const SyntheticVariant &s,
                                           const std::vector<SyntheticColumn> &cols)
{
    auto f = std::make_shared<report::Report>(s.name + QStringLiteral("_Fechamento"));

    auto lista = std::make_shared<report::Report>(s.name + QStringLiteral("_Devolucoes"));
    lista->setPipeline(&ctx.pipeline(s.devolucoes));
    buildReturnsListing(*lista, s.listing);
    const QString nomeLista = s.name + QStringLiteral("_SubReportDevolucoes");

    report::Band &liquido = f->title = report::Band(s.name + QStringLiteral("_Liquido"), 4.6);
    liquido.add(Element::subReport(nomeLista, lista).at(0, 0).size(grid::kLargura, 0.2));
    liquido.add(Element::line(s.name + QStringLiteral("_RegraLiquido")).at(0, 0.8).size(grid::kLargura, 0)
                    .shiftRelativeTo(nomeLista));
    liquido.add(caption(s.name + QStringLiteral("_LblTotalLiquido"), QStringLiteral("Total Líquido:"), 4, 1.2, 7)
                    .shiftRelativeTo(nomeLista));
    const NomesLiquido &nomes = *s.liquido;
    for (const SyntheticColumn &c : cols) {
        if (c.liquido == kNenhum)
            continue;
        addCell(liquido, QString(), c.grid, 1.4, Cell::variable(QLatin1String(nomes[size_t(c.liquido)]), c.item.format),
                TextStyle{5, false}, QString());
        liquido.elements().back().shiftRelativeTo(nomeLista);
    }
    // Kept for its value, not printed.
    liquido.add(Element::variable(QLatin1String(nomes[PercMargem])).hidden());

    if (s.resumoPorLinha) {
        const QString p = s.name + QStringLiteral("_Resumo");
        auto tabela = std::make_shared<report::Report>(p);
        tabela->setPipeline(&ctx.pipeline(DataSetId::ResumoFaturamento));
        tabela->title = report::Band(p + QStringLiteral("Titulo"), 0);
        tabela->title.setHeight(addLineSummaryHeading(tabela->title, p, 0, 5.0) + 0.4);
        buildLineSummaryRows(*tabela, p);
        f->summary = report::Band(s.name + QStringLiteral("_ResumoPorLinha"), 3.0);
        // Whole on one page: it starts on a new one when it does not fit.
        f->summary.add(Element::subReport(s.name + QStringLiteral("_SubReportResumo"), tabela)
                           .at(0, 3.0).size(grid::kLargura, 0.2).keepTogether());
    }
    return f;
}

std::unique_ptr<report::Report> build(LayoutContext &ctx, const SyntheticVariant &s)
{
    auto report = std::make_unique<report::Report>(s.name);
    report::Report &r = *report;
    r.setPipeline(&ctx.pipeline(s.vendas));
    const std::vector<SyntheticColumn> cols = colunas(s);

    buildPageFrame(r, s.frame, s.headerHeight);
    addTitulos(r.pageHeader, s, cols);
    const FrameNames frame = s.frame;
    r.pageHeader.onBeforePrint([&ctx, &r, frame](report::Band &) { ctx.setSalesTransferMarks(r, frame); });

    if (s.porCliente) {
        report::Group cliente(QStringLiteral("ppGroupCliente"), QStringLiteral("DESCRICAO_CLIENTE"));
        report::Band &cab = cliente.header = report::Band(QStringLiteral("ppGroupHeaderBandCliente"), 6.0);
        addBar(cab, QStringLiteral("ppShapeCliente"), 0.6, 4.6, kCinzaClaro);
        cab.add(Element::label(QStringLiteral("ppLblCliente"), QStringLiteral("Cliente:")).at(1, 1.3).size(14, 3.6).font(8, true));
        cab.add(Element::dbText(QStringLiteral("ppDBTextCliente"), QStringLiteral("DESCRICAO_CLIENTE"))
                    .at(15, 1.3).size(200, 3.6).font(8, true));
        report::Band &rod = cliente.footer = report::Band(QStringLiteral("ppGroupFooterBandCliente"), 7.6);
        rod.add(caption(QStringLiteral("ppLblTotalCliente"), QStringLiteral("Total Cliente:"), 4, 0.6, 7));
        for (const SyntheticColumn &c : cols)
            addCell(rod, QStringLiteral("Cliente%1").arg(c.grid), c.grid, 0.8, c.cliente, TextStyle{5, false}, QString());
        addCell(rod, QStringLiteral("ClientePercLiq"), 18, 4.0, F("PERC_LIQUIDA_CLIENTE", FP), TextStyle{5, false}, QString());
        addCell(rod, QStringLiteral("ClientePercCusto"), 20, 4.0, F("PORCENTAGEM_CUSTO_CLIENTE", FP), TextStyle{5, false},
                QString());
        r.addGroup(std::move(cliente));
    }

    report::Band &linha = r.detail = report::Band(s.name + QStringLiteral("_Detalhe"), 3.7);
    linha.add(Element::dbText(s.name + QStringLiteral("_CodigoProduto"), QStringLiteral("CODIGO_PRODUTO"))
                  .at(grid::x(1), 0.4).size(grid::w(1), 2.6).font(5).align(s.codeAlign));
    linha.add(Element::memo(s.name + QStringLiteral("_DescricaoProduto"), QStringLiteral("DESCRICAO_PRODUTO"))
                  .at(grid::x(2) + 0.8, 0.4).size(grid::span(2, 3) - 0.8, 2.6).font(5).wrap().stretch());
    addCurrencyField(linha, s.currency, 7, 0.4, 5);
    for (const SyntheticColumn &c : cols)
        addCell(linha, QStringLiteral("Item%1").arg(c.grid), c.grid, 0.4, c.item, TextStyle{5, false}, QString());

    report::Band &sumario = r.summary = report::Band(s.summaryBand, 7.4);
    sumario.add(caption(s.name + QStringLiteral("_LblTotalGeral"), QStringLiteral("Total Geral:"), 4, 0.6, 7));
    for (const SyntheticColumn &c : cols)
        addCell(sumario, QStringLiteral("Geral%1").arg(c.grid), c.grid, 0.8, c.geral, TextStyle{5, false}, QString());
    addCell(sumario, QStringLiteral("GeralPercLiq"), 18, 4.0, F("PERC_LIQUIDA", FP), TextStyle{5, false}, QString());
    addCell(sumario, QStringLiteral("GeralPercCusto"), 20, 4.0, F("PORCENTAGEM_CUSTO", FP), TextStyle{5, false}, QString());
    sumario.add(Element::subReport(s.name + QStringLiteral("_SubReportFechamento"), fechamento(ctx, s, cols))
                    .at(0, 7.2).size(grid::kLargura, 0.2));
    sumario.onBeforePrint([&ctx, &r, s](report::Band &) { periodoTermina(r, ctx, s); });

    const QString motivo = s.listing.reasonGroup;
    r.onBeforePrint([&ctx, frame, motivo](report::Report &rep) {
        ctx.prepareFrame(rep, frame);
        ctx.setReasonBreak(rep, motivo);
        // Each reason stays on one page.  Without the break the group holds
        // a whole return type, which is no reason to keep together, and
        // collecting a type of thousands of rows before placing them would
        // hold all their pages in memory.
        if (report::Group *g = rep.group(motivo))
            g->keepTogether = ctx.filter().utilizaQuebraMotivo;
    });
    return report;
}

const QStringList kTitulosMenores = {QStringLiteral("Margem de"), QStringLiteral("%"), QStringLiteral("PIS/COFINS"),
                                     QStringLiteral("ST/IPI")};

}  // namespace

std::unique_ptr<report::Report> buildResultadoVendaSintetico(LayoutContext &ctx)
{
    SyntheticVariant s{
        QStringLiteral("PPR_ResultadoVendaSintetico"),
        DataSetId::RelatorioSintetico,
        DataSetId::DevolucaoSintetico,
        {QStringLiteral("ppImage2"), QStringLiteral("ppLabel130"), QStringLiteral("ppLblMatrizResultadoVendaSintetico"),
         QStringLiteral("ppLabel906"), QStringLiteral("ppTabelaPrecoResultVendaSintetico"),
         QStringLiteral("ppLblMoedaResultadoVendaSintetico"), QStringLiteral("ppTxtMoedaResultadoVendaSintetico"),
         QStringLiteral("myCheckBoxVendasSintetico"), QStringLiteral("myCheckBoxTransferenciaSintetico")},
        60.6,
        6,
        {},
        Align::Right,
        currency_columns::Sintetico,
        "DESP_ACESSORIAS_GERAL",
        "PERC_APURACAO_GERAL",
        &kLiquidoProduto,
        QStringLiteral("ppSummaryBand3"),
        false,
        true,
        {},
    };
    ListingLayout &l = s.listing;
    l.prefix = QStringLiteral("SintDev");
    l.currency = currency_columns::SinteticoDevolucoes;
    l.columns = &listing_columns::sintetico();
    l.typeGroup = QStringLiteral("ppGroupTipoSintetico");
    l.reasonGroup = QStringLiteral("ppGroupMotivoSintetico");
    l.typeFooterBand = QStringLiteral("ppGroupFooterBand6");
    l.reasonHeaderBand = QStringLiteral("ppGroupHeaderBand13");
    l.reasonFooterBand = QStringLiteral("ppGroupFooterBand13");
    l.headings = ListingLayout::Headings::Title;
    l.headingPoints = 6;
    l.headingRules = true;
    l.groupSums = {5, true};
    l.totals = {5, false};
    l.keepReasonTogether = true;
    return build(ctx, s);
}

std::unique_ptr<report::Report> buildResultadoVendaSinteticoCliente(LayoutContext &ctx)
{
    SyntheticVariant s{
        QStringLiteral("PPR_ResultadoVendaSinteticoCliente"),
        DataSetId::RelatorioSinteticoCliente,
        DataSetId::DevolucaoSinteticoCliente,
        {QStringLiteral("ppImage3"), QStringLiteral("ppLabel197"),
         QStringLiteral("ppLblMatrizResultadoVendaSinteticoCliente"), QStringLiteral("ppLabel907"),
         QStringLiteral("ppTabelaPrecoVendaSinteticoCliente"), QStringLiteral("ppLblMoedaResultadoVendaSinteticoCliente"),
         QStringLiteral("ppTxtMoedaResultadoVendaSinteticoCliente"), QStringLiteral("myCheckBoxVendasSinteticoCli"),
         QStringLiteral("myCheckBoxTransferenciaSinteticoCli")},
        60.9,
        7,
        kTitulosMenores,
        Align::Left,
        currency_columns::SinteticoCliente,
        "DESPESAS_ACESSORIAS_GERAL",
        "PERC_LIQUIDO_GERAL",
        &kLiquidoCliente,
        QStringLiteral("ppSummaryBand4"),
        true,
        false,
        {},
    };
    ListingLayout &l = s.listing;
    l.prefix = QStringLiteral("SintCliDev");
    l.currency = currency_columns::SinteticoClienteDevolucoes;
    l.columns = &listing_columns::sintetico();
    l.typeGroup = QStringLiteral("ppGroupTipoSinteticoCliente");
    l.reasonGroup = QStringLiteral("ppGroupMotivoSinteticoCliente");
    l.customerGroup = QStringLiteral("ppGroupClienteDevSinteticoCliente");
    l.typeFooterBand = QStringLiteral("ppGroupFooterBand4");
    l.reasonHeaderBand = QStringLiteral("ppGroupHeaderBand14");
    l.reasonFooterBand = QStringLiteral("ppGroupFooterBand14");
    l.headings = ListingLayout::Headings::Title;
    l.headingPoints = 6;
    l.headingRules = true;
    l.typePoints = 8;
    l.groupSums = {5, false};
    l.totals = {5, false};
    l.keepReasonTogether = true;
    return build(ctx, s);
}

}  // namespace sales_results
