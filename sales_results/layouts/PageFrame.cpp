// The page frame of the report's layouts; see PageFrame.h.
#include "sales_results/layouts/PageFrame.h"

#include "platform/report/Report.h"
#include "sales_results/layouts/ColumnGrid.h"
#include "sales_results/layouts/Formats.h"

namespace sales_results {

namespace {

using report::Align;
using report::Element;

constexpr double kLinha0 = 26.0;     // top of the first filter row
constexpr double kPasso = 3.4;       // from one filter row to the next
constexpr double kAlturaLinha = 3.2;

// Top of filter row i. Row 6 starts at 26 + 6 × 3.4 = 46.4 mm and ends at 49.6 mm, the value of
// kFimDasLinhasDeFiltro, so these constants and that one must change together.
double linha(int i) { return kLinha0 + kPasso * i; }

// Left column: caption at the margin, value after it; right column further on.
constexpr double kLegendaEsq = 0, kLarguraLegendaEsq = 24, kValorEsq = 25, kLarguraValorEsq = 95;
// Right-column captions run from 150 to 180 mm and their values start at 181 mm.
constexpr double kLegendaDir = 150, kLarguraLegendaDir = 30, kValorDir = 181;
// The right values end before the "VEN50" box on the last two rows.
constexpr double kCaixaVen50 = 262;
// 262 − 2 − 181 = 79 mm, leaving a 2 mm gap before the grey code box on rows 5 and 6.
constexpr double kLarguraValorDir = kCaixaVen50 - 2 - kValorDir;

// Captions are right-aligned in their width so the colon ends just before the value.
Element legenda(const QString &name, const QString &caption, double x, double w, int row)
{
    return std::move(Element::label(name, caption).at(x, linha(row)).size(w, kAlturaLinha).font(7, false, true).align(Align::Right));
}

// A fixed-text value. Callers pass an empty caption when the text is set later by name, through
// the run's header texts or the report handlers.
Element valorTexto(const QString &name, const QString &caption, double x, double w, int row)
{
    return std::move(Element::label(name, caption).at(x, linha(row)).size(w, kAlturaLinha).font(7, true));
}

// A value printed from a column of the report's pipeline, read from its current record.
Element valorColuna(const QString &name, const QString &column, double x, double w, int row)
{
    return std::move(Element::dbText(name, column).at(x, linha(row)).size(w, kAlturaLinha).font(7, true));
}

}  // namespace

// The name is derived from the report's own name, so ReportLayouts can find this label without
// knowing the layout's FrameNames. It must match the element added in the header below.
QString dadosAteElement(const report::Report &r) { return r.name() + QStringLiteral("_DadosAte"); }

void buildPageFrame(report::Report &r, const FrameNames &n, double headerHeight)
{
    r.page = report::PageSetup::a4Landscape();
    // The PDF's title, as the frame prints it.
    r.documentTitle = QStringLiteral("Demonstrativo de Resultado de Venda");
    // Prefix for the elements this frame names itself; the names in FrameNames are the layout's
    // own.
    const QString p = r.name() + QStringLiteral("_");

    report::Band &h = r.pageHeader;
    // Replaces any existing page header. headerHeight has to reach at least 49.6 mm for the filter
    // rows to fit.
    h = report::Band(p + QStringLiteral("PageHeader"), headerHeight);
    // The logo fills the top-left corner down to 23.5 mm; the rule at 24.5 mm sits between it and
    // the first filter row at 26 mm.
    h.add(Element::image(n.logo).at(0, 0).size(37.6, 23.5));
    h.add(Element::label(p + QStringLiteral("Titulo"), QStringLiteral("Demonstrativo de Resultado de Venda"))
              .at(110, 1).size(grid::kLargura - 110, 8).font(16, true).align(Align::Right));
    // Starts empty; ReportLayouts sets it through applyDadosAte.
    h.add(Element::label(dadosAteElement(r), QString())
              .at(110, 10).size(grid::kLargura - 110, 3.6).font(8, false, true).align(Align::Right));
    h.add(Element::line(p + QStringLiteral("RegraLogo")).at(0, 24.5).size(grid::kLargura, 0));

    // Left column.
    h.add(legenda(p + QStringLiteral("LegEmpresa"), QStringLiteral("Empresa:"), kLegendaEsq, kLarguraLegendaEsq, 0));
    // Empty here; ReportLayouts fills it by name with the run's companies text.
    h.add(valorTexto(n.empresa, QString(), kValorEsq, kLarguraValorEsq, 0));
    h.add(legenda(p + QStringLiteral("LegAgente"), QStringLiteral("Agente:"), kLegendaEsq, kLarguraLegendaEsq, 1));
    h.add(valorColuna(p + QStringLiteral("Agente"), QStringLiteral("P_CODIGO_REPRESENTANTE"), kValorEsq, kLarguraValorEsq, 1));
    h.add(legenda(p + QStringLiteral("LegMatriz"), QStringLiteral("Matriz:"), kLegendaEsq, kLarguraLegendaEsq, 2));
    h.add(valorTexto(n.matriz, QString(), kValorEsq, kLarguraValorEsq, 2));
    h.add(legenda(p + QStringLiteral("LegCliente"), QStringLiteral("Cliente:"), kLegendaEsq, kLarguraLegendaEsq, 3));
    h.add(valorColuna(p + QStringLiteral("Cliente"), QStringLiteral("P_CODIGO_CLIENTE"), kValorEsq, kLarguraValorEsq, 3));
    h.add(legenda(p + QStringLiteral("LegPedido"), QStringLiteral("Pedido:"), kLegendaEsq, kLarguraLegendaEsq, 4));
    h.add(valorColuna(p + QStringLiteral("Pedido"), QStringLiteral("P_SEQUENCIAL_PEDIDO"), kValorEsq, kLarguraValorEsq, 4));
    h.add(legenda(p + QStringLiteral("LegLinha"), QStringLiteral("Linha:"), kLegendaEsq, kLarguraLegendaEsq, 5));
    h.add(valorTexto(n.linha, QString(), kValorEsq, kLarguraValorEsq, 5));
    h.add(legenda(p + QStringLiteral("LegProduto"), QStringLiteral("Produto:"), kLegendaEsq, kLarguraLegendaEsq, 6));
    h.add(valorColuna(p + QStringLiteral("Produto"), QStringLiteral("P_CODIGO_PRODUTO"), kValorEsq, kLarguraValorEsq, 6));

    // Right column.
    h.add(legenda(p + QStringLiteral("LegAlmoxarifado"), QStringLiteral("Almoxarifado Custo:"), kLegendaDir, kLarguraLegendaDir, 0));
    h.add(valorColuna(p + QStringLiteral("Almoxarifado"), QStringLiteral("P_CODIGO_ALMOXARIFADO"), kValorDir, kLarguraValorDir, 0));
    h.add(legenda(p + QStringLiteral("LegPeriodo"), QStringLiteral("Período:"), kLegendaDir, kLarguraLegendaDir, 1));
    // The two dates take 15 mm each with "a" between them: 181–196, 196.5–199.5 and 200–215 mm.
    h.add(valorColuna(p + QStringLiteral("DataInicial"), QStringLiteral("P_DATA_INICIAL"), kValorDir, 15, 1));
    h.add(valorTexto(p + QStringLiteral("PeriodoA"), QStringLiteral("a"), kValorDir + 15.5, 3, 1));
    h.add(valorColuna(p + QStringLiteral("DataFinal"), QStringLiteral("P_DATA_FINAL"), kValorDir + 19, 15, 1));
    h.add(legenda(n.moedaCaption, QStringLiteral("Moeda:"), kLegendaDir, kLarguraLegendaDir, 2));
    // Unlike the other right values, this one runs to the page edge: row 2 lies above the code
    // box, which covers only rows 5 and 6.
    h.add(valorTexto(n.moedaValor, QString(), kValorDir, grid::kLargura - kValorDir, 2));
    h.add(legenda(p + QStringLiteral("LegRegiao"), QStringLiteral("Região Venda:"), kLegendaDir, kLarguraLegendaDir, 3));
    h.add(valorColuna(p + QStringLiteral("Regiao"), QStringLiteral("P_REGIAO_VENDA"), kValorDir, kLarguraValorDir, 3));
    h.add(legenda(p + QStringLiteral("LegCategoria"), QStringLiteral("Categoria Pedido:"), kLegendaDir, kLarguraLegendaDir, 4));
    h.add(valorColuna(p + QStringLiteral("Categoria"), QStringLiteral("P_CATEGORIA_PEDIDO"), kValorDir, kLarguraValorDir, 4));
    h.add(legenda(p + QStringLiteral("LegTipoCliente"), QStringLiteral("Tipo Cliente:"), kLegendaDir, kLarguraLegendaDir, 5));
    h.add(valorColuna(p + QStringLiteral("TipoCliente"), QStringLiteral("P_TIPO_CLIENTE"), kValorDir, kLarguraValorDir, 5));
    h.add(legenda(p + QStringLiteral("LegTabela"), QStringLiteral("Tabela Preço:"), kLegendaDir, kLarguraLegendaDir, 6));
    h.add(valorTexto(n.tabela, QString(), kValorDir, kLarguraValorDir, 6));

    // The sales/transfer marks, between the two columns on the last row.
    const double marcas = linha(6);
    // The 2.6 mm boxes sit 0.2 mm down, so they stay within the 3.2 mm row.
    h.add(Element::checkBox(n.vendas).at(122, marcas + 0.2).size(2.6, 2.6));
    h.add(Element::label(p + QStringLiteral("LegVendas"), QStringLiteral("Vendas")).at(125.5, marcas).size(12, kAlturaLinha).font(7));
    h.add(Element::checkBox(n.transferencia).at(138, marcas + 0.2).size(2.6, 2.6));
    h.add(Element::label(p + QStringLiteral("LegTransferencia"), QStringLiteral("Transferência"))
              .at(141.5, marcas).size(20, kAlturaLinha).font(7));

    // The report code, on a grey box across the last two rows.
    h.add(Element::rect(p + QStringLiteral("CaixaVen50"))
              .at(kCaixaVen50, linha(5)).size(grid::kLargura - kCaixaVen50, kPasso + kAlturaLinha)
              .fill(QColor(0xEE, 0xEE, 0xEE)).pen(QColor()));
    // The grey box starts at row 5 (43 mm) and is 3.4 + 3.2 = 6.6 mm high, so it ends at 49.6 mm
    // with the filter rows. The code is right-aligned 0.8 mm from the page edge.
    h.add(Element::label(p + QStringLiteral("Ven50"), QStringLiteral("VEN50"))
              .at(kCaixaVen50, linha(5) + 1.2).size(grid::kLargura - kCaixaVen50 - 0.8, 4.5).font(11, true).align(Align::Right));

    report::Band &f = r.pageFooter;
    // The footer is 5 mm high: a rule at 0.5 mm, with the text at 1.3 mm, 3.4 mm high.
    f = report::Band(p + QStringLiteral("PageFooter"), 5.0);
    f.add(Element::line(p + QStringLiteral("RegraRodape")).at(0, 0.5).size(grid::kLargura, 0));
    f.add(Element::label(p + QStringLiteral("Quorvel"), QStringLiteral("QUORVEL Software")).at(0, 1.3).size(60, 3.4).font(8));
    f.add(Element::dbText(p + QStringLiteral("Usuario"), QStringLiteral("USUARIO")).at(89.7, 1.3).size(60, 3.4).font(8));
    f.add(Element::label(p + QStringLiteral("LegEmissao"), QStringLiteral("Emissão:")).at(190, 1.3).size(13, 3.4).font(8));
    // The printing date uses the shared Emissao format.
    f.add(Element::printDate(p + QStringLiteral("Emissao")).at(203, 1.3).size(30, 3.4).font(8).format(formats::Emissao));
    f.add(Element::label(p + QStringLiteral("LegPagina"), QStringLiteral("Página:"))
              .at(grid::kLargura - 28, 1.3).size(13, 3.4).font(8).align(Align::Right));
    // The page number sits against the right page edge, with its 13 mm caption 28 mm from the
    // edge.
    f.add(Element::pageNumber(p + QStringLiteral("Pagina")).at(grid::kLargura - 14, 1.3).size(14, 3.4).font(8).align(Align::Right));
}

}  // namespace sales_results
