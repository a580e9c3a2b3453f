// The analytic layout, declared band by band; see AnalyticLayout.h.
//
// Nearly every figure is a column of Q_Relatorio (the database totals per
// agent, day and period).  The layout works out only the day's net line
// (sales minus the day's returns) and fetches the period's returns totals
// from Q_Total.
#include "sales_results/layouts/AnalyticLayout.h"

#include "platform/db/Query.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "sales_results/data/ReportDataSets.h"
#include "sales_results/data/ReportParameters.h"
#include "sales_results/data/SalesTotals.h"
#include "sales_results/layouts/ColumnGrid.h"
#include "sales_results/layouts/Formats.h"
#include "sales_results/layouts/LayoutContext.h"
#include "sales_results/layouts/ReturnsListing.h"

namespace sales_results {

namespace {

using report::Align;
using report::Element;
using namespace formats;
using namespace cells;

// Names of the two groups and the two sub-reports. kListaDia is also the element that the net
// line's rule, caption and cells in the day footer are placed relative to.
const QString kGrupoDia = QStringLiteral("ppGroupDia");
const QString kGrupoAgente = QStringLiteral("ppGroupAgente");
const QString kListaDia = QStringLiteral("ppSubReportDevolucoes");
const QString kTotalPeriodo = QStringLiteral("ppSubReportTotal");

// The one set of frame element names given to buildPageFrame, setSalesTransferMarks and
// prepareFrame. All three read the same object, so the names they look up always match the
// elements the frame creates.
const FrameNames kFrame{
    QStringLiteral("ppImage1"),
    QStringLiteral("ppLabel127"),
    QStringLiteral("ppLblMatrizResultadoVenda"),
    QStringLiteral("ppLabel905"),
    QStringLiteral("ppTabelaPrecoResultadoVenda"),
    QStringLiteral("ppLblMoedaResultadoVenda"),
    QStringLiteral("ppTxtMoedaResultadoVenda"),
    QStringLiteral("myCheckBoxVendas"),
    QStringLiteral("myCheckBoxTransferencia"),
};

// The sales table: one row per column, its cells on each line.
struct AnalyticColumn {
    // Column of the ColumnGrid that sets the cell's x and width. It is also appended to the line's
    // prefix to name the cell, for example "Dia4", so each grid appears at most once in a table.
    int grid;
    // At most three lines. The heading's top is offset by 3 minus this count, so a fourth line
    // would give a negative offset.
    QStringList heading;
    // Cell of the item row. The other three cells belong to the agent footer, the day footer and
    // the day's net line. N() leaves that line empty in this column.
    Cell item;
    Cell agente;
    Cell dia;
    // Net cells are variables (V) that diaTermina fills before the day footer prints. They are
    // empty for the document, price, term, freight and unit cost columns.
    Cell liquido;
};

// Built once and shared by the item row, both footers and the heading loop, so every line places
// its cells at the same grid columns.
const std::vector<AnalyticColumn> &colunas()
{
    // Example row: Qtde sits at grid 4. The item shows QUANTIDADE and the agent footer
    // QUANTIDADE_GERAL_AGENTE. The day footer shows QUANTIDADE_GERAL_DATA and the net line
    // vQtdeLiquida, all with format F0. Grid 7 is left out here because the currency heading and
    // field occupy it.
    static const std::vector<AnalyticColumn> t = {
        {3, H({"Documento"}), F("NUMERO_NOTA_FISCAL", F0), N(), N(), N()},
        {4, H({"Qtde"}), F("QUANTIDADE", F0), F("QUANTIDADE_GERAL_AGENTE", F0), F("QUANTIDADE_GERAL_DATA", F0), V("vQtdeLiquida", F0)},
        {5, H({"Peso"}), F("PESO", F3), F("PESO_GERAL_AGENTE", F3), F("PESO_GERAL_DATA", F3), V("vPesoLiquido", F3)},
        {6, H({"Peso", "Médio"}), F("PESO_MEDIO", F2), F("PESO_MEDIO_GERAL_AGENTE", F2), F("PESO_MEDIO_GERAL_DATA", F2), V("vPesoMedioLiq", F2)},
        {8, H({"Preço", "Venda"}), F("PRECO", F3), F("PRECO_GERAL_AGENTE", F3), F("PRECO_GERAL_DATA", F3), N()},
        {9, H({"Prazo", "Médio"}), F("PRAZO_MEDIO"), F("PRAZO_MEDIO_GERAL_AGENTE"), F("PRAZO_MEDIO_GERAL_DATA"), N()},
        {10, H({"Venda", "Bruta"}), F("VENDA_BRUTA", F2), F("VENDA_BRUTA_GERAL_AGENTE", F2), F("VENDA_BRUTA_GERAL_DATA", F2), V("vVendaBrutaLiq", F2)},
        {11, H({"Frete"}), F("FRETE", F3), F("FRETE_GERAL_AGENTE", F3), F("FRETE_GERAL_DATA", F3), N()},
        {12, H({"Comissão"}), F("COMISSAO", F3), F("COMISSAO_GERAL_AGENTE", F3), F("COMISSAO_GERAL_DATA", F3), V("vComissaoLiquida", F3)},
        {13, H({"ICMS"}), F("ICMS", F2), F("ICMS_GERAL_AGENTE", F2), F("ICMS_GERAL_DATA", F2), V("vIcmsLiquido", F2)},
        {14, H({"PIS/COFINS"}), F("PIS_COFINS", F2), F("PIS_COFINS_GERAL_AGENTE", F2), F("PIS_COFINS_GERAL_DATA", F2), V("vPisCofinsLiq", F2)},
        {15, H({"ST/IPI"}), F("STIPI", F2), F("STIPI_GERAL_AGENTE", F2), F("STIPI_GERAL_DATA", F2), V("vSTIPILiq", F2)},
        {16, H({"Descontos"}), F("DESCONTO", F2), F("DESCONTO_GERAL_AGENTE", F2), F("DESCONTO_GERAL_DATA", F2), V("vBonificacao", F2)},
        {17, H({"Acréscimo"}), F("DESPESAS_ACESSORIAS", F2), F("DESP_ACESSORIAS_GERAL_AGENTE", F2), F("DESP_ACESSORIAS_GERAL_DATA", F2), V("vDespesasAcessorias", F2)},
        {18, H({"Valor Total", "Venda", "Líquida"}), F("TOTAL_VENDA_LIQUIDA", F2), F("VENDA_LIQUIDA_AGENTE", F2), F("TOTAL_VENDA_LIQUIDA_DATA", F2), V("vVendaLiquida", F2)},
        {19, H({"Custo", "Unitário"}), F("CUSTO", F3), F("CUSTO_GERAL_AGENTE", F3), F("CUSTO_GERAL_DATA", F3), N()},
        {20, H({"Custo", "Total"}), F("CUSTO_TOTAL", F2), F("CUSTO_TOTAL_GERAL_AGENTE", F2), F("CUSTO_TOTAL_GERAL_DATA", F2), V("vCustoTotalLiq", F2)},
        {21, H({"Margem de", "Contribuição"}), F("APURACAO", F2), F("APURACAO_GERAL_AGENTE", F2), F("APURACAO_GERAL_DATA", F2), V("vMargemContrib", F2)},
        {22, H({"%"}), F("PERC_LIQUIDO_ITEM", F2), F("PERC_GERAL_AGENTE", F2), F("PERC_GERAL_DATA", F2), V("ppVariable3", F2)},
    };
    return t;
}

// The period summary: the sales totals of Q_Relatorio, then the returns
// and the net totals of Q_Total.  The freight and price columns stay empty.
struct PeriodColumn {
    int grid;
    Cell vendas;
    Cell devolucoes;
    Cell liquido;
};

const std::vector<PeriodColumn> &colunasPeriodo()
{
    // Grid 22 has no returns cell. The returns margin percentage is added apart in totalDoPeriodo
    // at grid 21, one line lower.
    static const std::vector<PeriodColumn> t = {
        {4, F("QUANTIDADE_GERAL", F0), F("QUANTIDADE_GERAL_D", F0), F("QUANTIDADE_GERAL_L", F0)},
        {5, F("PESO_GERAL", F3), F("PESO_GERAL_D", F3), F("PESO_GERAL_L", F3)},
        {6, F("PESO_MEDIO_GERAL", F2), F("PESO_MEDIO_D", F2), F("PESO_MEDIO_L", F2)},
        {9, F("PRAZO_MEDIO_GERAL"), N(), N()},
        {10, F("VENDA_BRUTA_GERAL", F2), F("VENDA_BRUTA_GERAL_D", F2), F("VENDA_BRUTA_GERAL_L", F2)},
        {12, F("COMISSAO_GERAL", F3), F("COMISSAO_GERAL_D", F3), F("COMISSAO_GERAL_L", F3)},
        {13, F("ICMS_GERAL", F2), F("ICMS_GERAL_D", F2), F("ICMS_GERAL_L", F2)},
        {14, F("PIS_COFINS_GERAL", F2), F("PIS_COFINS_GERAL_D", F2), F("PIS_COFINS_GERAL_L", F2)},
        {15, F("STIPI_GERAL", F2), F("STIPI_GERAL_D", F2), F("STIPI_GERAL_L", F2)},
        {16, F("DESCONTO_GERAL", F2), F("DESCONTO_GERAL_D", F2), F("DESCONTO_GERAL_L", F2)},
        {17, F("DESPESAS_ACESSORIAS_GERAL", F2), F("DESPESAS_ACESSORIAS_GERAL_D", F2), F("DESPESAS_ACESSORIAS_GERAL_L", F2)},
        {18, F("TOTAL_VENDA_LIQUIDA_GERAL", F2), F("TOTAL_VENDA_LIQUIDA_GERAL_D", F2), F("TOTAL_VENDA_LIQUIDA_GERAL_L", F2)},
        {19, F("CUSTO_GERAL", F3), N(), N()},
        {20, F("CUSTO_TOTAL_GERAL", F2), F("CUSTO_TOTAL_GERAL_D", F2), F("CUSTO_TOTAL_GERAL_L", F2)},
        {21, F("APURACAO_GERAL", F2), F("MARGEM_CONTIBUICAO_D", F2), F("MARGEM_CONTIBUICAO_L", F2)},
        {22, F("PERC_MARGEM", F2), N(), F("PERC_MARGEM_CONTIBUICAO_L", F2)},
    };
    return t;
}

// The day's net line: each value the day's sales figure minus the day's
// returns figure.
struct NetValue {
    // Name of the report variable that receives the difference. setVariable drops the value if no
    // element of this name exists.
    const char *variable;
    const char *vendas;      // column of Q_Relatorio (the day's total)
    const char *devolucoes;  // column of Q_Devolucoes (its total); null: none
};

// Example: a day with QUANTIDADE_GERAL_DATA 120 and returns QUANTIDADE_GERAL 20 sets vQtdeLiquida
// to 100. Average weight, margin and percentage are not differences, so diaTermina derives them
// after this table.
const NetValue kLiquidoDia[] = {
    {"vQtdeLiquida", "QUANTIDADE_GERAL_DATA", "QUANTIDADE_GERAL"},
    {"vPesoLiquido", "PESO_GERAL_DATA", "PESO_GERAL"},
    {"vVendaBrutaLiq", "VENDA_BRUTA_GERAL_DATA", "VENDA_BRUTA_GERAL"},
    {"vComissaoLiquida", "COMISSAO_GERAL_DATA", "COMISSAO_GERAL"},
    {"vIcmsLiquido", "ICMS_GERAL_DATA", "ICMS_GERAL"},
    {"vPisCofinsLiq", "PIS_COFINS_GERAL_DATA", "PIS_COFINS_GERAL"},
    {"vSTIPILiq", "STIPI_GERAL_DATA", "STIPI_GERAL"},
    {"vVendaLiquida", "TOTAL_VENDA_LIQUIDA_DATA", "TOTAL_VENDA_LIQUIDA_GERAL"},
    {"vCustoTotalLiq", "CUSTO_TOTAL_GERAL_DATA", "CUSTO_TOTAL_GERAL"},
    // Returns carry no discount.
    {"vBonificacao", "DESCONTO_GERAL_DATA", nullptr},
    {"vDespesasAcessorias", "DESP_ACESSORIAS_GERAL_DATA", "DESPESAS_ACESSORIAS_GERAL"},
};

// Writes a double into the named element. An unknown name is ignored without error.
void setVariable(report::Report &r, const char *name, double value)
{
    if (Element *e = r.element(QLatin1String(name)))
        e->setValue(db::Variant::fromDouble(value));
}

// Reads the named element as a double. A missing element or a null or empty value reads as 0, so
// the derived values below fall back to 0.
double variable(report::Report &r, const char *name)
{
    const Element *e = r.element(QLatin1String(name));
    return e && !e->value().isNullOrEmpty() ? e->value().toDouble() : 0;
}

// ppGroupFooterBand2BeforePrint: opens the returns of the day that ends
// (only when the day changed) and works out the day's net line.
void diaTermina(report::Report &r, LayoutContext &ctx)
{
    // The report's pipeline is Q_Relatorio, set in buildResultadoVenda before this handler can
    // run.
    const report::DataPipeline &vendas = *r.pipeline();
    // endingValue gives the billing day of the group being closed, because the footer prints after
    // that day's last row.
    const QDate dia = endingValue(vendas, QStringLiteral("DATA_FATURAMENTO")).toDateTime().date();
    db::Query &devolucoes = ctx.dataSets().query(DataSetId::Devolucoes);
    // The returns query is reopened only for a day other than the last one opened. A second run of
    // the handler for the same day therefore keeps the same rows. The report-level handler clears
    // dataDevolucao, so the first day of each run always opens.
    if (dia != ctx.dataDevolucao)
        ctx.dataSets().abreConsulta(DataSetId::Devolucoes, ctx.filter(), dia, dia);
    ctx.dataDevolucao = dia;

    // Returns 0 for a null column (the discount) and when the returns query has no rows or is at
    // its end. Otherwise it reads the query's current row.
    auto devolvido = [&](const char *column) {
        if (!column || devolucoes.isEmpty() || devolucoes.eof())
            return 0.0;
        return devolucoes.fieldByName(QLatin1String(column)).asFloat();
    };
    for (const NetValue &n : kLiquidoDia)
        setVariable(r, n.variable, endingNumber(vendas, QLatin1String(n.vendas)) - devolvido(n.devolucoes));

    // An average of the net figures, not a difference of two averages.
    const double qtde = variable(r, "vQtdeLiquida");
    setVariable(r, "vPesoMedioLiq", qtde == 0 ? 0 : variable(r, "vPesoLiquido") / qtde);
    // The margin is the net sale minus the net total cost, both just set from kLiquidoDia.
    const double margem = variable(r, "vVendaLiquida") - variable(r, "vCustoTotalLiq");
    setVariable(r, "vMargemContrib", margem);
    const double bruta = variable(r, "vVendaBrutaLiq");
    // A share of the net gross sale, not of the net sale.
    const double percentual = bruta == 0 ? 0 : margem / bruta * 100;
    setVariable(r, "vPercMargemContrib", percentual);
    setVariable(r, "ppVariable3", percentual);
}

// The member pointer picks which of each column's four cells this line prints. Each cell is named
// prefix plus grid, and cells marked N() are passed on as they are.
void addLine(report::Band &band, const QString &prefix, double y, const std::vector<AnalyticColumn> &cols,
             Cell AnalyticColumn::*cell, const QString &resetGroup = QString())
{
    for (const AnalyticColumn &c : cols)
        addCell(band, prefix + QString::number(c.grid), c.grid, y, c.*cell, TextStyle{5, false}, resetGroup);
}

// The returns listing of the day, a sub-report over Q_Devolucoes.
std::shared_ptr<report::Report> listaDoDia(LayoutContext &ctx)
{
    // The sub-report reads Q_Devolucoes, the same query diaTermina reopens for each day. Its
    // reason group name must match the one the report-level handler passes to setReasonBreak.
    auto lista = std::make_shared<report::Report>(QStringLiteral("ppDevolucoesDia"));
    lista->setPipeline(&ctx.pipeline(DataSetId::Devolucoes));
    ListingLayout listing;
    listing.prefix = QStringLiteral("DevDia");
    listing.currency = currency_columns::ResultadoVendaDevolucoes;
    listing.columns = &listing_columns::diaAnalitico();
    listing.typeGroup = QStringLiteral("ppGroupTipoDevolucaoDia");
    listing.reasonGroup = QStringLiteral("ppGroupMotivoDevolucaoDia");
    listing.headings = ListingLayout::Headings::TypeHeader;
    buildReturnsListing(*lista, listing);
    return lista;
}

// The returns and net lines of the period, a sub-report over Q_Total.
std::shared_ptr<report::Report> totalDoPeriodo(LayoutContext &ctx)
{
    // The sub-report reads Q_Total, which the summary band's handler opens just before the summary
    // prints.
    auto total = std::make_shared<report::Report>(QStringLiteral("ppTotalPeriodo"));
    total->setPipeline(&ctx.pipeline(DataSetId::Total));
    report::Band &d = total->detail = report::Band(QStringLiteral("ppTotalPeriodoDetalhe"), 12.5);
    d.add(caption(QStringLiteral("ppLblTotalDevPeriodo"), QStringLiteral("Total Dev./Bonificações Período:"), 4, 0.3, 7));
    d.add(caption(QStringLiteral("ppLblTotalLiqPeriodo"), QStringLiteral("Total Líquido Período:"), 4, 7.3, 7));
    for (const PeriodColumn &c : colunasPeriodo()) {
        addCell(d, QStringLiteral("DevPeriodo%1").arg(c.grid), c.grid, 0.5, c.devolucoes, TextStyle{5, false}, QString());
        addCell(d, QStringLiteral("LiqPeriodo%1").arg(c.grid), c.grid, 7.5, c.liquido, TextStyle{5, false}, QString());
    }
    // The returns margin percentage sits at grid 21 between the returns and net lines, because
    // colunasPeriodo gives grid 22 no returns cell.
    addCell(d, QStringLiteral("DevPeriodoPerc"), 21, 3.3, F("PERC_MARGEM_CONTIBUICAO_D", FP), TextStyle{5, false}, QString());
    return total;
}

}  // namespace

// The handlers capture ctx and r by reference. r is the heap object owned by the returned pointer,
// so it stays valid when the pointer is moved, but ctx must outlive the report.
std::unique_ptr<report::Report> buildResultadoVenda(LayoutContext &ctx)
{
    auto report = std::make_unique<report::Report>(QStringLiteral("PPR_ResultadoVenda"));
    report::Report &r = *report;
    r.setPipeline(&ctx.pipeline(DataSetId::Relatorio));
    buildPageFrame(r, kFrame, 50.3);
    // Runs before each page header, so the sales and transfer marks are set on every page.
    r.pageHeader.onBeforePrint([&ctx, &r](report::Band &) { ctx.setSalesTransferMarks(r, kFrame); });

    // Day bar.
    // A day or an agent that runs over a page keeps its bar (and the agent
    // its column headings) at the top of the next page.
    report::Group dia(kGrupoDia, QStringLiteral("DATA_FATURAMENTO"));
    dia.reprintHeaderOnNewPage = true;
    // Each day is a bookmark of the PDF (and an entry of the preview's
    // group panel), each agent one inside its day: a month of thousands of
    // pages is found by day and agent.
    dia.outline = true;
    // The elements whose text labels the day's outline entry.
    dia.outlineElements = {QStringLiteral("ppDBTextDataFaturamento")};
    dia.header = report::Band(QStringLiteral("ppGroupHeaderBandDia"), 7.9);
    addBar(dia.header, QStringLiteral("ppShapeDia"), 0.8, 5.4, kPrata);
    dia.header.add(Element::label(QStringLiteral("ppLblDataFaturamento"), QStringLiteral("Data Faturamento:"))
                       .at(1, 1.7).size(30, 3.6).font(8, true));
    dia.header.add(Element::dbText(QStringLiteral("ppDBTextDataFaturamento"), QStringLiteral("DATA_FATURAMENTO"))
                       .at(31, 1.7).size(30, 3.6).font(8, true));

    // Day totals, the day's returns listing, and the net line under it.
    report::Band &rodapeDia = dia.footer = report::Band(QStringLiteral("ppGroupFooterBand2"), 9.3);
    rodapeDia.add(caption(QStringLiteral("ppLblTotalData"), QStringLiteral("Total Data:"), 4, 0.4, 7));
    addLine(rodapeDia, QStringLiteral("Dia"), 0.6, colunas(), &AnalyticColumn::dia);
    // The day's returns listing starts 0.2 high. The rule, caption and net cells after it are
    // shifted relative to it, so they always sit below the listing however many returns it prints.
    rodapeDia.add(Element::subReport(kListaDia, listaDoDia(ctx)).at(0, 3.6).size(grid::kLargura, 0.2));
    rodapeDia.add(Element::line(QStringLiteral("ppLineLiquido")).at(0, 4.2).size(grid::kLargura, 0).shiftRelativeTo(kListaDia));
    rodapeDia.add(caption(QStringLiteral("ppLblTotalLiquido"), QStringLiteral("Total Líquido:"), 4, 4.6, 7).shiftRelativeTo(kListaDia));
    for (const AnalyticColumn &c : colunas())
        if (c.liquido.kind != Cell::Kind::Nothing) {
            // Net cells get no name of their own. Each is shifted right after it is added, so
            // elements().back() must still be the cell just added.
            addCell(rodapeDia, QString(), c.grid, 4.8, c.liquido, TextStyle{5, false}, QString());
            rodapeDia.elements().back().shiftRelativeTo(kListaDia);
        }
    // Kept for its value, not printed.
    rodapeDia.add(Element::variable(QStringLiteral("vPercMargemContrib")).hidden());
    // diaTermina runs before the footer prints, so the net cells show the day that is closing.
    rodapeDia.onBeforePrint([&ctx, &r](report::Band &) { diaTermina(r, ctx); });
    // Added before the agent group, the day group is the outer break. For the bars and totals to
    // match, Q_Relatorio's rows have to arrive ordered by DATA_FATURAMENTO and then by
    // CODIGO_REPRESENTANTE.
    r.addGroup(std::move(dia));

    // Agent bar with the column headings under it, and the agent totals.
    report::Group agente(kGrupoAgente, QStringLiteral("CODIGO_REPRESENTANTE"));
    agente.reprintHeaderOnNewPage = true;
    agente.outline = true;
    agente.outlineElements = {QStringLiteral("ppDBTextCodigoAgente"), QStringLiteral("ppLblTracoAgente"),
                              QStringLiteral("ppDBTextNomeAgente")};
    report::Band &cabAgente = agente.header = report::Band(QStringLiteral("ppGroupHeaderBandAgente"), 16.4);
    addBar(cabAgente, QStringLiteral("ppShapeAgente"), 0.5, 4.6, kCinzaClaro);
    cabAgente.add(Element::label(QStringLiteral("ppLblAgente"), QStringLiteral("Agente:")).at(1, 1.2).size(13, 3.6).font(8, true));
    cabAgente.add(Element::dbText(QStringLiteral("ppDBTextCodigoAgente"), QStringLiteral("CODIGO_REPRESENTANTE"))
                      .at(14, 1.2).size(13, 3.6).font(8, true).format(FA).align(Align::Center));
    cabAgente.add(Element::label(QStringLiteral("ppLblTracoAgente"), QStringLiteral("-")).at(27.5, 1.2).size(3, 3.6).font(8, true));
    cabAgente.add(Element::dbText(QStringLiteral("ppDBTextNomeAgente"), QStringLiteral("NOME_REPRESENTANTE"))
                      .at(31, 1.2).size(150, 3.6).font(8, true));
    // Top of the heading area. Every heading and the product and currency titles are placed from
    // here, above the rules at 15.6.
    const double titulos = 6.2;
    cabAgente.add(Element::label(QStringLiteral("ppLblProduto"), QStringLiteral("Produto"))
                      .at(grid::x(1), titulos + 2.5).size(grid::span(1, 2), 3.2).font(7, true).align(Align::Center));
    cabAgente.add(Element::line(QStringLiteral("ppLineProduto")).at(grid::x(1), 15.6).size(grid::span(1, 2), 0));
    addCurrencyHeading(cabAgente, currency_columns::ResultadoVenda, 7, titulos + 2.5, 6);
    cabAgente.add(Element::line(QStringLiteral("ppLineMoeda")).at(grid::x(7), 15.6).size(grid::w(7), 0));
    for (const AnalyticColumn &c : colunas()) {
        // Headings sit on the rule: the last line of each at the same height.
        const double top = titulos + headingHeight(3 - int(c.heading.size()), 6);
        addHeading(cabAgente, QStringLiteral("ppLblTitulo%1_").arg(c.grid), c.grid, top, c.heading, TextStyle{6, true},
                   Align::Right);
        cabAgente.add(Element::line(QStringLiteral("ppLineTitulo%1").arg(c.grid)).at(grid::x(c.grid), 15.6).size(grid::w(c.grid), 0));
    }

    report::Band &rodapeAgente = agente.footer = report::Band(QStringLiteral("ppGroupFooterBandAgente"), 9.5);
    rodapeAgente.add(caption(QStringLiteral("ppLblTotalAgente"), QStringLiteral("Total Agente:"), 4, 0.6, 7));
    addLine(rodapeAgente, QStringLiteral("Agente"), 0.8, colunas(), &AnalyticColumn::agente);
    // A second line of the agent footer carries percentages of the net sale and of the cost, under
    // grids 18 and 20.
    addCell(rodapeAgente, QStringLiteral("AgentePercLiq"), 18, 4.2, F("PERC_TOTAL_VENDA_LIQ_AGENTE", FP), TextStyle{5, false}, QString());
    addCell(rodapeAgente, QStringLiteral("AgentePercCusto"), 20, 4.2, F("PORCENTAGEM_CUSTO_AGENTE", FP), TextStyle{5, false}, QString());
    r.addGroup(std::move(agente));

    // Item rows.
    report::Band &linha = r.detail = report::Band(QStringLiteral("ppDetailBand1"), 3.7);
    linha.add(Element::dbText(QStringLiteral("ppDBTextCodigoProduto"), QStringLiteral("CODIGO_PRODUTO"))
                  .at(grid::x(1), 0.4).size(grid::w(1), 2.6).font(5).align(Align::Right));
    // The description wraps and stretches, so a long product name makes the item row taller rather
    // than being cut.
    linha.add(Element::memo(QStringLiteral("ppDBMemoDescricaoProduto"), QStringLiteral("DESCRICAO_PRODUTO"))
                  .at(grid::x(2) + 0.8, 0.4).size(grid::w(2) - 0.8, 2.6).font(5).wrap().stretch());
    addCurrencyField(linha, currency_columns::ResultadoVenda, 7, 0.4, 5);
    addLine(linha, QStringLiteral("Item"), 0.4, colunas(), &AnalyticColumn::item);

    // Period summary: the sales totals, then the returns and net totals of
    // Q_Total, which the band's handler opens.
    report::Band &sumario = r.summary = report::Band(QStringLiteral("ppSummaryBand1"), 5.0);
    sumario.add(Element::line(QStringLiteral("ppLineSumario")).at(0, 0.5).size(grid::kLargura, 0));
    sumario.add(caption(QStringLiteral("ppLblTotalVendasPeriodo"), QStringLiteral("Total Vendas Período:"), 4, 1.0, 7));
    for (const PeriodColumn &c : colunasPeriodo())
        addCell(sumario, QStringLiteral("VendasPeriodo%1").arg(c.grid), c.grid, 1.2, c.vendas, TextStyle{5, false}, QString());
    sumario.add(Element::subReport(kTotalPeriodo, totalDoPeriodo(ctx)).at(0, 4.6).size(grid::kLargura, 0.2));
    // The summary handler returns early when Q_Relatorio has no rows, leaving Q_Total unopened.
    // Otherwise it reads the period-wide columns from the ending row and opens Q_Total with them
    // and the current filter.
    sumario.onBeforePrint([&ctx, &r](report::Band &) {
        report::DataPipeline &vendas = *r.pipeline();
        if (vendas.isEmpty())
            return;
        // Period-wide columns, the same on every row: read from the last.
        const SalesTotals totais = SalesTotals::read([&](const QString &c) { return endingValue(vendas, c); });
        ctx.dataSets().abreTotal(ctx.filter(), totais);
    });

    // Runs once before each print. It prepares the frame and clears the last returns day, so the
    // first day footer reopens Q_Devolucoes. It also sets the reason break on the day listing's
    // group named at listaDoDia.
    r.onBeforePrint([&ctx](report::Report &rep) {
        ctx.prepareFrame(rep, kFrame);
        ctx.dataDevolucao = QDate();
        ctx.setReasonBreak(rep, QStringLiteral("ppGroupMotivoDevolucaoDia"));
    });
    return report;
}

}  // namespace sales_results
