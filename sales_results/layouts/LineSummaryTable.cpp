// The table per product line; see LineSummaryTable.h.
#include "sales_results/layouts/LineSummaryTable.h"

#include "platform/report/Report.h"
#include "sales_results/layouts/ColumnGrid.h"
#include "sales_results/layouts/Formats.h"
#include "sales_results/layouts/LayoutCells.h"

#include <array>

namespace sales_results {

namespace {

using report::Align;
using report::Element;
using namespace formats;

// The grid of this table is its own: the line's description is wide, the
// thirteen figures share the rest of the page equally.
constexpr double kLarguraLinha = 32, kLarguraMoeda = 9, kLarguraValor = 18.7;
// Sizes below are millimetres unless marked as points.
constexpr double kAlturaBarra = 4.2;   // the bar over the heading
constexpr double kEspacoBarra = 0.6;   // between the bar and the heading
constexpr double kAlturaLinha = 3.7;   // a row
constexpr double kAlturaTotal = 4.2;   // the total line
constexpr double kBorda = 0.5;         // points
constexpr double kFolga = 0.6;         // text from the box's sides

// Chooses how the total line fills a column. Only the description and currency columns are
// Nothing, and the total line skips those two.
enum class Total {
    Nothing,
    Sum,        // Σ of the column over every row
    MedioGeral, // the data set's TOTAL_MEDIO_BRUTO_GERAL
};

// caption is the heading text and column is the data-set field each row prints. An empty format
// prints the field's text as it comes; total picks the total line's cell.
struct LineColumn {
    const char *caption;
    const char *column;
    QString format;
    Total total;
};

// Array order is left-to-right order on the page. Indices 2–5 are billed, 6–9 returned and 10–14
// net, matching the ranges in kGrupos. Reordering means updating kGrupos, kDescricao and kMoeda
// too.
const std::array<LineColumn, 15> kColunas = {{
    {"Linha Produto", "DESCRICAO_LINHA", QString(), Total::Nothing},
    {"Moeda", "CIFRA_CONVERSAO", QString(), Total::Nothing},
    {"Qtde", "QUANTIDADE_FAT", F0, Total::Sum},
    {"Peso", "PESO_FAT", F3, Total::Sum},
    {"Venda Bruta", "TOTAL_VENDA_BRUTA_FAT", F2, Total::Sum},
    {"Venda Líquida", "TOTAL_VENDA_FAT", F2, Total::Sum},
    {"Qtde", "QUANTIDADE_DEV", F0, Total::Sum},
    {"Peso", "PESO_DEV", F3, Total::Sum},
    {"Valor Bruto", "TOTAL_VENDA_BRUTA_DEV", F2, Total::Sum},
    {"Valor Líquido", "TOTAL_VENDA_DEV", F2, Total::Sum},
    {"Qtde", "QUANTIDADE_LIQUIDA", F0, Total::Sum},
    {"Peso", "PESO_LIQUIDO", F3, Total::Sum},
    {"Total Bruto", "TOTAL_VENDA_BRUTA", F2, Total::Sum},
    {"Total Líquido", "TOTAL_VENDA_LIQUIDA", F2, Total::Sum},
    {"Médio Bruto", "TOTAL_MEDIO_BRUTO", F2, Total::MedioGeral},
}};
// Only these two indices get their own widths in largura; every other index is a kLarguraValor
// figure column.
constexpr size_t kDescricao = 0, kMoeda = 1;

// The group captions over the figures, first and last column of each.
struct GroupCaption {
    const char *caption;
    size_t first, last;
};
// first and last are inclusive column indices. Each group's box spans from the left of first to
// the right edge of last, so the ranges must be contiguous and must not overlap.
const GroupCaption kGrupos[] = {
    {"(+) Faturamento", 2, 5},
    {"(-) Devolução/Bonificação", 6, 9},
    {"(=) Total", 10, 14},
};

double largura(size_t i)
{
    return i == kDescricao ? kLarguraLinha : i == kMoeda ? kLarguraMoeda : kLarguraValor;
}

// Left edge of column i as the sum of the widths before it. For example x(0)=0, x(1)=32, x(2)=41
// and x(3)=59.7.
double x(size_t i)
{
    double left = 0;
    for (size_t k = 0; k < i; ++k)
        left += largura(k);
    return left;
}

// 32 + 9 + 13 × 18.7 = 284.1 mm must not exceed the grid's page width, or the last columns would
// run off the page.
static_assert(kLarguraLinha + kLarguraMoeda + 13 * kLarguraValor <= grid::kLargura, "the table must fit the page");

// Captions such as "Venda Líquida" hold accented UTF-8 text, so they are decoded as UTF-8 and not
// as Latin-1.
QString texto(const char *s) { return QString::fromUtf8(s); }

// The black border of one cell. The cell's text is a separate element placed over it by dentro.
Element caixa(const QString &name, double left, double y, double w, double h)
{
    return std::move(Element::rect(name).at(left, y).size(w, h).pen(Qt::black, kBorda));
}

// Text inside a box, vertically centred for its font size.
Element dentro(Element e, double left, double y, double w, double h, double points)
{
    // Text height taken as 0.42 mm per point. At 7 pt that is 2.94 mm, so in a 3.7 mm row the text
    // starts (3.7 − 2.94) / 2 = 0.38 mm down, and it is 1.2 mm narrower than the box.
    const double alturaTexto = points * 0.42;
    e.at(left + kFolga, y + (h - alturaTexto) / 2).size(w - 2 * kFolga, alturaTexto);
    return e;
}

}  // namespace

// Must stay equal to addLineSummaryHeading's return value. With a 3.7 mm line this is 4.2 + 0.6 +
// 7.4 = 12.2 mm.
double lineSummaryHeadingHeight(double lineHeight) { return kAlturaBarra + kEspacoBarra + 2 * lineHeight; }

double addLineSummaryHeading(report::Band &band, const QString &prefix, double y, double lineHeight)
{
    addBar(band, prefix + QStringLiteral("BarraResumo"), y, kAlturaBarra, kCinzaClaro);
    band.add(Element::label(prefix + QStringLiteral("LblResumo"), QStringLiteral("Resumo por Linha de Produção"))
                 .at(0, y + 0.6).size(grid::kLargura, 3.0).font(7, true).align(Align::Center));
    // top is the first heading line, holding the group captions; meio is the second line, holding
    // each figure's caption under its group.
    const double top = y + kAlturaBarra + kEspacoBarra;
    const double meio = top + lineHeight;
    // The line and the currency have no group: their boxes take both lines.
    for (size_t i : {kDescricao, kMoeda}) {
        // Names carry the column index (Titulo0 to Titulo14), so the names from this loop and the
        // group loop never collide.
        const QString n = prefix + QStringLiteral("Titulo%1").arg(i);
        band.add(caixa(n + QStringLiteral("Caixa"), x(i), top, largura(i), 2 * lineHeight));
        band.add(dentro(Element::label(n, texto(kColunas[i].caption)), x(i), top, largura(i), 2 * lineHeight, 7)
                     .font(7, true).align(Align::Center));
    }
    for (const GroupCaption &g : kGrupos) {
        const QString n = prefix + QStringLiteral("Grupo%1").arg(g.first);
        // Group width as the span of its columns. For columns 2–5 it is x(5) + 18.7 − x(2) = 74.8
        // mm.
        const double w = x(g.last) + largura(g.last) - x(g.first);
        band.add(caixa(n + QStringLiteral("Caixa"), x(g.first), top, w, lineHeight));
        band.add(dentro(Element::label(n, texto(g.caption)), x(g.first), top, w, lineHeight, 7)
                     .font(7, true).align(Align::Center));
        for (size_t i = g.first; i <= g.last; ++i) {
            const QString c = prefix + QStringLiteral("Titulo%1").arg(i);
            band.add(caixa(c + QStringLiteral("Caixa"), x(i), meio, largura(i), lineHeight));
            band.add(dentro(Element::label(c, texto(kColunas[i].caption)), x(i), meio, largura(i), lineHeight, 7)
                         .font(7, true).align(Align::Center));
        }
    }
    // Works out to kAlturaBarra + kEspacoBarra + 2 × lineHeight, the same as
    // lineSummaryHeadingHeight.
    return meio + lineHeight - y;
}

void buildLineSummaryRows(report::Report &r, const QString &prefix)
{
    // Replaces the report's detail band, which prints once per record of the pipeline.
    report::Band &linha = r.detail = report::Band(prefix + QStringLiteral("Linha"), kAlturaLinha);
    for (size_t i = 0; i < kColunas.size(); ++i) {
        const LineColumn &c = kColunas[i];
        const QString n = prefix + QStringLiteral("Linha%1").arg(i);
        linha.add(caixa(n + QStringLiteral("Caixa"), x(i), 0, largura(i), kAlturaLinha));
        // The figures 7 pt; the currency symbol smaller, centred.
        const double pontos = i == kMoeda ? 5 : 7;
        // The description is left-aligned, the currency centred and the figures right-aligned, so
        // the decimals line up down the column.
        const Align a = i == kDescricao ? Align::Left : i == kMoeda ? Align::Center : Align::Right;
        Element e = Element::dbText(n, QLatin1String(c.column));
        // Only the description and currency have no format and print the field as it is.
        if (!c.format.isEmpty())
            e.format(c.format);
        linha.add(dentro(std::move(e), x(i), 0, largura(i), kAlturaLinha, pontos).font(pontos).align(a));
    }

    // The total line has no caption: the line and currency boxes stay empty.
    report::Band &total = r.summary = report::Band(prefix + QStringLiteral("Total"), kAlturaTotal);
    // A single box spans both the description and currency columns: x(1) + 9 = 41 mm wide.
    total.add(caixa(prefix + QStringLiteral("TotalCaixaLinha"), 0, 0, x(kMoeda) + largura(kMoeda), kAlturaTotal));
    for (size_t i = kMoeda + 1; i < kColunas.size(); ++i) {
        const LineColumn &c = kColunas[i];
        const QString n = prefix + QStringLiteral("Total%1").arg(i);
        total.add(caixa(n + QStringLiteral("Caixa"), x(i), 0, largura(i), kAlturaTotal));
        // Sum columns add the field over every row. The only other kind from column 2 on,
        // MedioGeral, prints the data set's own period value instead of a sum.
        Element e = c.total == Total::Sum ? Element::calc(n, report::CalcKind::Sum, QLatin1String(c.column))
                                          : Element::dbText(n, QStringLiteral("TOTAL_MEDIO_BRUTO_GERAL"));
        // Every column from index 2 has a format, so this is set without a check.
        e.format(c.format);
        total.add(dentro(std::move(e), x(i), 0, largura(i), kAlturaTotal, 7).font(7, true).align(Align::Right));
    }
}

}  // namespace sales_results
