// The returns listings and their column tables; see ReturnsListing.h.
#include "sales_results/layouts/ReturnsListing.h"

#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "sales_results/layouts/ColumnGrid.h"
#include "sales_results/layouts/Formats.h"

#include <functional>

namespace sales_results {

namespace {

using report::Align;
using report::Element;
using namespace formats;
using namespace cells;

// Height in millimetres of one product row of the detail band; the description memo may stretch it
// when its text wraps.
constexpr double kLinhaDetalhe = 3.7;
// Grid columns of the listing's product and of its currency column.
constexpr int kCodigo = 1, kDescricao = 2, kMoeda = 7;

// A table like `base` with some columns changed.
std::vector<ListingColumn> changed(const std::vector<ListingColumn> &base,
                                   const std::function<void(ListingColumn &)> &change)
{
    // Works on a copy of the base table, so the base's static table stays as it is; the change
    // callback sees every column and picks the ones to alter by their grid number.
    std::vector<ListingColumn> t = base;
    for (ListingColumn &c : t)
        change(c);
    return t;
}

}  // namespace

namespace listing_columns {

// Built once, on the first call, and kept for the rest of the run, so ListingLayout::columns can
// point at it. The same holds for every table below.
const std::vector<ListingColumn> &diaAnalitico()
{
    static const std::vector<ListingColumn> t = {
        {4, H({"Qtde"}), F("QUANTIDADE", Q2), S("QUANTIDADE", Q2), S("QUANTIDADE", Q2)},
        {5, H({"Peso"}), F("PESO", F3), S("PESO", F3), S("PESO", W3)},
        {6, H({"Peso", "Médio"}), F("PESO_MEDIO", F2), R(F2), R(Q2)},
        {8, H({"Preço", "Venda"}), F("PRECO", F3), N(), N()},
        {10, H({"Venda", "Bruta"}), F("VENDA_BRUTA", F2), S("VENDA_BRUTA", F2), S("VENDA_BRUTA", Q2)},
        {11, H({"Frete"}), F("FRETE", F3), S("FRETE", F3), S("FRETE", Q2)},
        {12, H({"Comissão"}), F("COMISSAO", F3), S("COMISSAO", F3), S("COMISSAO", Q2)},
        {13, H({"ICMS"}), F("ICMS", F2), S("ICMS", F2), S("ICMS", Q2)},
        {14, H({"PIS/COFINS"}), F("PIS_COFINS", F2), S("PIS_COFINS", F2), S("PIS_COFINS", Q2)},
        {15, H({"ST/IPI"}), F("STIPI", F2), S("STIPI", F2), S("STIPI", Q2)},
        {17, H({"Despesas", "Acessórias"}), F("DESPESAS_ACESSORIAS", F2), S("DESPESAS_ACESSORIAS", F2), S("DESPESAS_ACESSORIAS", Q2)},
        {18, H({"Valor Total", "Líquida", "Venda"}), F("TOTAL_VENDA_LIQUIDA", F2), S("VENDA_LIQUIDA", F2), S("VENDA_LIQUIDA", Q2)},
        {19, H({"Unitário", "Custo"}), F("CUSTO", F3), N(), N()},
        {20, H({"Total", "Custo"}), F("CUSTO_TOTAL", F2), S("CUSTO_TOTAL", F2), S("CUSTO_TOTAL", Q2)},
    };
    return t;
}

// As under the day totals, with whole quantities and the headings of the
// returns layouts.
const std::vector<ListingColumn> &devAnalitico()
{
    // Derived from the day table rather than written out, so a change there reaches the returns
    // analytic table too. Grid 4 gets whole quantities on its row, group and summary cells, and
    // grids 17 and 18 get their returns headings.
    static const std::vector<ListingColumn> t = changed(diaAnalitico(), [](ListingColumn &c) {
        if (c.grid == 4)
            c.row.format = c.groupSum.format = c.total.format = F0;
        if (c.grid == 17)
            c.heading = H({"Acréscimo"});
        if (c.grid == 18)
            c.heading = H({"Valor Total", "Venda", "Líquida"});
    });
    return t;
}

const std::vector<ListingColumn> &sintetico()
{
    // The summary cells here read the data set's period-total fields, such as QUANTIDADE_GERAL,
    // from the row, not running sums. Grid 6 is the exception: it is a ratio cell.
    static const std::vector<ListingColumn> t = {
        {4, H({"Qtde"}), F("QUANTIDADE", F0), S("QUANTIDADE", F0), F("QUANTIDADE_GERAL", F0)},
        {5, H({"Peso"}), F("PESO", F3), S("PESO", F3), F("PESO_GERAL", F3)},
        // The listing's average weight is its weight over its quantity, as
        // the group lines above it work it out, not the data set's mean of
        // the rows' averages (PESO_MEDIO_GERAL), which would not reconcile
        // with them.
        {6, H({"Peso", "Médio"}), F("PESO_MEDIO", F2), R(F2), R(F2)},
        {8, H({"Preço", "Venda"}), F("PRECO", F3), N(), N()},
        {10, H({"Venda", "Bruta"}), F("VENDA_BRUTA", F2), S("VENDA_BRUTA", F2), F("VENDA_BRUTA_GERAL", F2)},
        {11, H({"Frete"}), F("FRETE", F3), S("FRETE", F3), F("FRETE_GERAL", F3)},
        {12, H({"Comissão"}), F("COMISSAO", F3), S("COMISSAO", F3), F("COMISSAO_GERAL", F3)},
        {13, H({"ICMS"}), F("ICMS", F2), S("ICMS", F2), F("ICMS_GERAL", F2)},
        {14, H({"PIS/COFINS"}), F("PIS_COFINS", F2), S("PIS_COFINS", F2), F("PIS_COFINS_GERAL", F2)},
        {15, H({"ST/IPI"}), F("STIPI", F2), S("STIPI", F2), F("STIPI_GERAL", F2)},
        // Returns carry no discount: the data set supplies 0.
        {16, QStringList(), N(), N(), F("BONIFICACAO", F2)},
        {17, H({"Despesas", "Acessórias"}), F("DESPESAS_ACESSORIAS", F2), S("DESPESAS_ACESSORIAS", F2), F("DESPESAS_ACESSORIAS_GERAL", F2)},
        {18, H({"Valor Total", "Venda", "Líquida"}), F("TOTAL_VENDA_LIQUIDA", F2), S("VENDA_LIQUIDA", F2), F("TOTAL_VENDA_LIQUIDA_GERAL", F2)},
        {19, H({"Custo", "Unitário"}), F("CUSTO", F3), N(), N()},
        {20, H({"Custo", "Total"}), F("CUSTO_TOTAL", F2), S("CUSTO_TOTAL", F2), F("CUSTO_TOTAL_GERAL", F2)},
    };
    return t;
}

const std::vector<ListingColumn> &devSintetico()
{
    // Same table as sintetico, except the gross-sale heading becomes one word and grid 17 reads
    // "Acréscimo".
    static const std::vector<ListingColumn> t = changed(sintetico(), [](ListingColumn &c) {
        if (c.grid == 10)
            c.heading = H({"Bruta"});
        if (c.grid == 17)
            c.heading = H({"Acréscimo"});
    });
    return t;
}

const std::vector<ListingColumn> &devSinteticoCliente()
{
    // Only grid 17's heading differs from sintetico.
    static const std::vector<ListingColumn> t = changed(sintetico(), [](ListingColumn &c) {
        if (c.grid == 17)
            c.heading = H({"Acréscimo"});
    });
    return t;
}

}  // namespace listing_columns

double listingHeadingHeight(const ListingLayout &listing)
{
    // Three heading lines at 0.42 mm per point, plus 1.4 mm with rules or 0.8 mm without. At 6 pt
    // with rules that is 6 * 0.42 * 3 + 1.4 = 8.96 mm.
    return listing.headingPoints * 0.42 * 3 + (listing.headingRules ? 1.4 : 0.8);
}

void addListingHeadings(report::Band &band, const ListingLayout &listing, double y)
{
    const QString p = listing.prefix;
    const TextStyle style{listing.headingPoints, true};
    const TextStyle small{6, true};
    // The rules lie just under the space a three-line heading takes, so every heading block can
    // end on the same line.
    const double regra = y + headingHeight(3, listing.headingPoints) + 0.5;
    // Over their rules the headings sit on them, whatever their lines;
    // without rules they start at the top.
    auto top = [&](int lines, double points) {
        // With rules, a heading's top is placed so that its last line ends on the rule. A one-line
        // heading therefore starts lower than a three-line one.
        return listing.headingRules ? regra - 0.5 - headingHeight(lines, points) : y;
    };
    auto rule = [&](const QString &name, double x, double w) {
        if (listing.headingRules)
            band.add(Element::line(name).at(x, regra).size(w, 0));
    };
    // "Produto" is centred over the code and description columns together, as one heading.
    band.add(Element::label(p + QStringLiteral("HProduto"), QStringLiteral("Produto"))
                 .at(grid::x(kCodigo), top(1, listing.headingPoints)).size(grid::span(kCodigo, kDescricao), 3)
                 .font(listing.headingPoints, true).align(Align::Center));
    rule(p + QStringLiteral("HRegraProduto"), grid::x(kCodigo), grid::span(kCodigo, kDescricao));
    addCurrencyHeading(band, listing.currency, kMoeda, top(2, listing.headingPoints), listing.headingPoints);
    rule(p + QStringLiteral("HRegraMoeda"), grid::x(kMoeda), grid::w(kMoeda));
    for (const ListingColumn &c : *listing.columns) {
        // A column with no heading, such as grid 16 in sintetico, gets no heading and no rule, but
        // its cells still print on the lines below.
        if (c.heading.isEmpty())
            continue;
        // The choice depends only on the heading's first line, so a heading whose later lines
        // match smallHeadings keeps the larger style.
        const TextStyle &s = listing.smallHeadings.contains(c.heading.first()) ? small : style;
        // Element names carry the grid number and an underscore; addHeading may append its own
        // suffix after them.
        addHeading(band, p + QStringLiteral("H%1_").arg(c.grid), c.grid, top(int(c.heading.size()), s.points),
                   c.heading, s);
        rule(p + QStringLiteral("HRegra%1").arg(c.grid), grid::x(c.grid), grid::w(c.grid));
    }
}

void buildReturnsListing(report::Report &r, const ListingLayout &listing)
{
    const QString p = listing.prefix;
    const double headingH = listingHeadingHeight(listing);

    // Title: the bar, and the headings when they print once.
    if (listing.titleBar || listing.headings == ListingLayout::Headings::Title) {
        double h = 0;
        r.title = report::Band(p + QStringLiteral("Titulo"), 0);
        if (listing.titleBar) {
            addBar(r.title, p + QStringLiteral("BarraTitulo"), 0.5, 4.2, kPrata);
            r.title.add(Element::label(p + QStringLiteral("LblTitulo"), QStringLiteral("Devoluções / Bonificações"))
                            .at(1, 1).size(100, 3.4).font(8, true));
            // The bar runs from 0.5 to 4.7 mm; 5.2 leaves a half millimetre before the headings.
            h = 5.2;
        }
        if (listing.headings == ListingLayout::Headings::Title) {
            addListingHeadings(r.title, listing, h);
            // The headings start under the bar, and the band grows by their full block height.
            h += headingH;
        }
        r.title.setHeight(h);
    }

    // Type group: headings above the bar (when they repeat per type), the bar.
    report::Group tipo(listing.typeGroup, QStringLiteral("DESCRICAO_TIPO"));
    // A type that runs over a page keeps its bar (and its headings, where
    // they stand above it) at the top of the next page.
    tipo.reprintHeaderOnNewPage = true;
    {
        double y = 0;
        tipo.header = report::Band(listing.typeGroup + QStringLiteral("Header"), 0);
        if (listing.headings == ListingLayout::Headings::TypeHeader) {
            // The headings come first, and the bar moves down by the heading block plus the same
            // 0.3 mm offset.
            addListingHeadings(tipo.header, listing, 0.3);
            y = headingH + 0.3;
        }
        addBar(tipo.header, p + QStringLiteral("BarraTipo"), y, listing.typePoints * 0.42 + 1.0, kCinzaClaro);
        tipo.header.add(Element::dbText(p + QStringLiteral("Tipo"), QStringLiteral("DESCRICAO_TIPO"))
                            .at(1, y + 0.4).size(150, listing.typePoints * 0.42).font(listing.typePoints, true));
        // Bar text height plus 1.4 mm, measured from wherever the bar starts.
        tipo.header.setHeight(y + listing.typePoints * 0.42 + 1.4);
    }
    // Fills a sum band: a full-width rule, the caption, then one cell per column. `total` picks
    // each column's summary cell over its group cell, and resetGroup names the group whose sums
    // restart. The height depends only on the caption size: at 7 pt it is 7 * 0.42 + 1.6 = 4.54
    // mm.
    auto sumLine = [&](report::Band &band, const QString &name, const QString &captionText, double captionPoints,
                       const TextStyle &style, bool total, const QString &resetGroup) {
        band.add(Element::line(name + QStringLiteral("Regra")).at(0, 0.3).size(grid::kLargura, 0));
        band.add(caption(name + QStringLiteral("Legenda"), captionText, 4, 0.8, captionPoints));
        for (const ListingColumn &c : *listing.columns)
            addCell(band, name + QStringLiteral("_%1").arg(c.grid), c.grid, 1.0, total ? c.total : c.groupSum, style,
                    resetGroup);
        band.setHeight(captionPoints * 0.42 + 1.6);
        band.onBeforePrint(ratioCellsBeforePrint);
    };
    auto bandName = [](const QString &given, const QString &group, const char *which) {
        // An empty name given for a band falls back to the group name plus "Header" or "Footer".
        return given.isEmpty() ? group + QLatin1String(which) : given;
    };
    // The footer band is assigned inside the argument, so sumLine fills the band that the group
    // holds.
    sumLine(tipo.footer = report::Band(bandName(listing.typeFooterBand, listing.typeGroup, "Footer"), 0),
            p + QStringLiteral("TotalTipo"),
            QStringLiteral("Total Tipo Devolução:"), 7, listing.groupSums, false, listing.typeGroup);
    // "Total " and the type that ends.
    const QString totalTipo = p + QStringLiteral("TotalTipoLegenda");
    // Captures the report by reference, so the report must outlive its printing. This handler
    // calls ratioCellsBeforePrint itself after it sets the caption.
    tipo.footer.onBeforePrint([totalTipo, &r](report::Band &band) {
        if (Element *e = band.element(totalTipo))
            e->setCaption(QStringLiteral("Total ") + endingValue(*r.pipeline(), QStringLiteral("DESCRICAO_TIPO")).toText() +
                          QStringLiteral(":"));
        ratioCellsBeforePrint(band);
    });
    // Groups are added in the order type, reason, customer.
    r.addGroup(std::move(tipo));

    report::Group motivo(listing.reasonGroup, QStringLiteral("MOTIVO_DEVOLUCAO_BO"));
    motivo.keepTogether = listing.keepReasonTogether;
    // The header height follows the text size: at 7 pt it is 7 * 0.42 + 0.8 = 3.74 mm.
    motivo.header = report::Band(bandName(listing.reasonHeaderBand, listing.reasonGroup, "Header"), listing.reasonPoints * 0.42 + 0.8);
    motivo.header.add(Element::dbText(p + QStringLiteral("Motivo"), QStringLiteral("MOTIVO_DEVOLUCAO_BO"))
                          .at(1, 0.4).size(150, listing.reasonPoints * 0.42).font(listing.reasonPoints, true));
    motivo.footer = report::Band(bandName(listing.reasonFooterBand, listing.reasonGroup, "Footer"), 0);
    sumLine(motivo.footer, p + QStringLiteral("TotalMotivo"), listing.reasonFooterCaption, 7, listing.groupSums, false,
            listing.reasonGroup);
    r.addGroup(std::move(motivo));

    // Only the layouts that set customerGroup get the customer group with its header and sum line.
    if (!listing.customerGroup.isEmpty()) {
        report::Group cliente(listing.customerGroup, QStringLiteral("DESCRICAO_CLIENTE"));
        cliente.header = report::Band(listing.customerGroup + QStringLiteral("Header"), 3.8);
        // The caption size can be set per layout, while the customer name stays at 7 pt.
        cliente.header.add(Element::label(p + QStringLiteral("LegCliente"), QStringLiteral("Cliente:"))
                               .at(1, 0.4).size(14, 3.2).font(listing.customerCaptionPoints, true));
        cliente.header.add(Element::dbText(p + QStringLiteral("Cliente"), QStringLiteral("DESCRICAO_CLIENTE"))
                               .at(15, 0.6).size(160, 3.0).font(7, true));
        cliente.footer = report::Band(listing.customerGroup + QStringLiteral("Footer"), 0);
        sumLine(cliente.footer, p + QStringLiteral("TotalCliente"), listing.customerFooterCaption, 7, listing.groupSums,
                false, listing.customerGroup);
        r.addGroup(std::move(cliente));
    }

    // The product code and description have no column entries; they are placed here on the grid
    // columns kCodigo and kDescricao.
    r.detail = report::Band(p + QStringLiteral("Detalhe"), kLinhaDetalhe);
    r.detail.add(Element::dbText(p + QStringLiteral("CodigoProduto"), QStringLiteral("CODIGO_PRODUTO"))
                     .at(grid::x(kCodigo), 0.4).size(grid::w(kCodigo), 2.6).font(5).align(Align::Right));
    // The description spans from its column through grid 3, inset 0.8 mm, and wraps onto more
    // lines as needed.
    r.detail.add(Element::memo(p + QStringLiteral("DescricaoProduto"), QStringLiteral("DESCRICAO_PRODUTO"))
                     .at(grid::x(kDescricao) + 0.8, 0.4).size(grid::span(kDescricao, 3) - 0.8, 2.6).font(5).wrap().stretch());
    addCurrencyField(r.detail, listing.currency, kMoeda, 0.4, 5);
    // Row cells pass an empty reset group, since they print field values and keep no sums.
    for (const ListingColumn &c : *listing.columns)
        addCell(r.detail, p + QStringLiteral("Linha_%1").arg(c.grid), c.grid, 0.4, c.row, TextStyle{5, false}, QString());

    r.summary = report::Band(p + QStringLiteral("Sumario"), 0);
    // The summary line uses each column's total cell and the summary caption size. It has no reset
    // group, so its sums run over the whole listing.
    sumLine(r.summary, p + QStringLiteral("Total"), listing.summaryCaption, listing.summaryCaptionPoints, listing.totals, true,
            QString());
}

}  // namespace sales_results
