// The PDF file as a reader sees it: text in any language the fonts cover
// extracts as it was written, a character the report's font lacks comes
// from the fallback face on every device, the fonts are subsets and the
// files small, and groups marked for the outline are bookmarks that open on
// their pages, nested as the groups are.
#include "ReportTestSupport.h"

#include "platform/report/DocumentResources.h"
#include "platform/report/MemoryPipeline.h"
#include "platform/report/Report.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace report;
using namespace reporttest;

namespace {

// One text per row, in a box wide enough for any of them.
struct TextRows {
    MemoryPipeline rows{{"T"}};
    Report r{"texts"};
    explicit TextRows(const QStringList &texts)
    {
        for (const QString &t : texts)
            rows.addRow({db::Variant::fromUString(t)});
        r.setPipeline(&rows);
        r.detail = Band("d", 6);
        r.detail.add(Element::dbText("t", "T").at(0, 0.5).size(190, 5).font(10));
    }
};

// pdffonts' table: one entry per font with its name and the emb, sub and
// uni columns.
struct FontRow {
    QString name;
    QString type;
    bool embedded, subset, unicode;
};
std::vector<FontRow> fontsOf(const QString &pdf)
{
    std::vector<FontRow> out;
    const QStringList lines = runTool("pdffonts", {pdf}).out.split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : lines.mid(2)) {
        const QStringList f = line.split(u' ', Qt::SkipEmptyParts);
        // name type [type...] encoding emb sub uni object generation
        if (f.size() < 7)
            continue;
        out.push_back({f[0], f[1], f[f.size() - 5] == "yes", f[f.size() - 4] == "yes", f[f.size() - 3] == "yes"});
    }
    return out;
}

TEST(PdfWriter, PolishTurkishPortugueseAndSymbolsExtractAsWritten)
{
    const QStringList texts = {
        QStringLiteral("Zażółć gęślą jaźń: Łódź, Świętokrzyskie, Gdańsk"),
        QStringLiteral("Şirket İstanbul: ığüşöç ĞÜŞİÖÇ"),
        QStringLiteral("Ação, coração e pão: São João, Conceição, Ônibus"),
        QStringLiteral("€ 1.234,56 ± 0,5 °C · µm² · ½ → ∑ ≠ ≤ “aspas” ✓"),
    };
    TextRows t(texts);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("unicode.pdf");
    const auto pages = pdfPages(t.r, pdf);  // qpdf --check clean, or it throws
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], texts);

    // The tick is not in Liberation Sans: it comes from the fallback face,
    // which is embedded as well; every font is an embedded subset with a
    // ToUnicode map.
    const std::vector<FontRow> fonts = fontsOf(pdf);
    ASSERT_EQ(fonts.size(), 2u);
    EXPECT_TRUE(fonts[0].name.endsWith("+LiberationSans")) << fonts[0].name.toStdString();
    EXPECT_TRUE(fonts[1].name.endsWith("+DejaVuSans")) << fonts[1].name.toStdString();
    for (const FontRow &f : fonts) {
        EXPECT_EQ(f.type, "CID") << f.name.toStdString();
        EXPECT_TRUE(f.embedded && f.subset && f.unicode) << f.name.toStdString();
        EXPECT_EQ(f.name.indexOf(u'+'), 6) << f.name.toStdString();
    }
}

// Every device draws the glyphs shape() gives, and the layout measures with
// the same advances: the fallback decides once for all of them.
TEST(DocumentResources, ACharacterTheFontLacksComesFromTheFallbackFaceOrIsTheMissingGlyph)
{
    DocumentResources res;
    const int font = res.fontIndex(Font{});
    std::vector<ShapedGlyph> glyphs;
    // Ł is Liberation Sans's own; ✓ only DejaVu Sans has; U+E000 (private
    // use) neither has.
    const QString text = QStringLiteral("Ł✓") + QChar(0xE000) + QStringLiteral("a");
    const double advance = res.shape(font, text, glyphs);
    ASSERT_EQ(glyphs.size(), 4u);
    EXPECT_EQ(glyphs[0].face, 0);
    EXPECT_EQ(glyphs[0].ch, U'Ł');
    EXPECT_NE(glyphs[0].index, 0u);
    EXPECT_EQ(glyphs[1].face, 1);
    EXPECT_EQ(glyphs[1].ch, U'✓');
    EXPECT_EQ(res.rawFont(font, 1).familyName(), DocumentResources::fallbackFamily());
    EXPECT_EQ(glyphs[1].index, res.rawFont(font, 1).glyphIndexesForString("✓").value(0));
    EXPECT_EQ(glyphs[2].face, 0);
    EXPECT_EQ(glyphs[2].index, 0u);
    EXPECT_EQ(glyphs[2].ch, 0u);
    EXPECT_EQ(glyphs[3].ch, U'a');
    // Each glyph starts where the one before ends, and the layout measures
    // the same width.
    EXPECT_GT(glyphs[2].x, glyphs[1].x);
    EXPECT_GT(glyphs[3].x, glyphs[2].x);
    EXPECT_NEAR(res.textWidth(font, text), advance / kUnitsPerMm, 1e-9);

    // A character outside the basic plane is one glyph, not two halves.
    res.shape(font, QString::fromUcs4(U"x\U0001D400y"), glyphs);
    EXPECT_EQ(glyphs.size(), 3u);
}

// A dense page of figures in the columns of the sales reports.
struct DenseFigures {
    MemoryPipeline rows{{"ITEM", "V0", "V1", "V2", "V3", "V4", "V5", "V6", "V7", "V8", "V9"}};
    Report r{"dense"};
    explicit DenseFigures(int count)
    {
        for (int i = 0; i < count; ++i) {
            std::vector<db::Variant> row{db::Variant::fromUString(QStringLiteral("Produto %1 Ação").arg(i % 997))};
            for (int c = 0; c < 10; ++c)
                row.push_back(num(((i * 31 + c * 17) % 2003 - 400) * 0.1234567 * (c % 3 == 0 ? 10 : 1)));
            rows.addRow(row);
        }
        r.page = PageSetup::a4Landscape();
        r.setPipeline(&rows);
        r.pageHeader = Band("ph", 12);
        r.pageHeader.add(Element::label("title", "Relatório de desempenho").at(100, 0).size(184, 7).font(16, true).align(Align::Right));
        r.detail = Band("d", 3.7);
        r.detail.add(Element::dbText("item", "ITEM").at(0, 0.2).size(40, 3).font(5));
        for (int c = 0; c < 10; ++c)
            r.detail.add(Element::dbText(QStringLiteral("v%1").arg(c), QStringLiteral("V%1").arg(c))
                             .at(40 + c * 24, 0.2).size(24, 3).font(5).align(Align::Right).format("#,0.00;-#,0.00"));
        r.pageFooter = Band("pf", 6);
        r.pageFooter.add(Element::label("fp", "Página:").at(250, 1).size(15, 4).font(8))
            .add(Element::pageNumber("fn").at(265, 1).size(19, 4).font(8).align(Align::Right));
    }
};

TEST(PdfWriter, FontsAreSubsetsAndFilesSmall)
{
    QTemporaryDir dir;
    // One page: the fonts' few glyphs, not whole fonts (which came to about
    // 390 KB).
    DenseFigures one(20);
    const QString small = dir.filePath("one.pdf");
    ASSERT_EQ(pdfPages(one.r, small).size(), 1u);
    EXPECT_LT(QFileInfo(small).size(), 40 * 1024);
    for (const FontRow &f : fontsOf(small))
        EXPECT_TRUE(f.embedded && f.subset) << f.name.toStdString();

    // Dense figures: under 1 MB per 100 pages.
    DenseFigures many(50 * 48);
    const QString big = dir.filePath("many.pdf");
    const auto pages = pdfPages(many.r, big);
    ASSERT_EQ(pages.size(), 50u);
    EXPECT_EQ(pages[49].back(), QStringLiteral("Página: 50"));
    EXPECT_LT(QFileInfo(big).size(), 50 * 10 * 1024);
}

// The outline of a PDF as qpdf reads it: title, page (from 1) and children.
struct Bookmark {
    QString title;
    int page;
    std::vector<Bookmark> kids;
    bool operator==(const Bookmark &) const = default;
};
std::vector<Bookmark> bookmarksOf(const QJsonArray &items)
{
    std::vector<Bookmark> out;
    for (const QJsonValue &v : items) {
        const QJsonObject o = v.toObject();
        out.push_back({o["title"].toString(), o["destpageposfrom1"].toInt(), bookmarksOf(o["kids"].toArray())});
    }
    return out;
}
void PrintTo(const Bookmark &b, std::ostream *os)
{
    *os << b.title.toStdString() << "@" << b.page << "{";
    for (const Bookmark &k : b.kids)
        PrintTo(k, os), *os << " ";
    *os << "}";
}

TEST(PdfWriter, OutlinedGroupsAreBookmarksNestedAsTheGroupsAndOpenOnTheirPages)
{
    // Day D1: agents A (30 rows) and B (30 rows); day D2: agent A (5 rows).
    // With rows of 5 mm and 8 mm headers, a page body (297 - 12.7 mm) holds
    // about 56 rows: B starts on page 1 and runs onto page 2, D2 starts on
    // page 2.
    MemoryPipeline rows({"DAY", "AGENT", "NAME", "V"});
    for (int i = 0; i < 65; ++i)
        rows.addRow({txt(i < 60 ? "01/03/2024" : "02/03/2024"), txt(i < 30 || i >= 60 ? "7" : "12"),
                     db::Variant::fromUString(i < 30 || i >= 60 ? QStringLiteral("Łucja Şahin") : QStringLiteral("João")),
                     num(i)});
    Report r("outlined");
    r.documentTitle = QStringLiteral("Demonstrativo de Resultado de Venda");
    r.documentAuthor = QStringLiteral("Conceição");
    r.setPipeline(&rows);
    Group &day = r.addGroup(Group("gDay", "DAY"));
    day.outline = true;  // the break value
    day.header = Band("hDay", 8);
    day.header.add(Element::label("lDay", "Data Faturamento:").at(0, 1).size(40, 5))
        .add(Element::dbText("tDay", "DAY").at(40, 1).size(30, 5));
    Group &agent = r.addGroup(Group("gAgent", "AGENT"));
    agent.outline = true;
    agent.outlineElements = {"tCode", "lDash", "tName"};
    agent.header = Band("hAgent", 8);
    agent.header.add(Element::label("lAgent", "Agente:").at(0, 1).size(20, 5))
        .add(Element::dbText("tCode", "AGENT").at(20, 1).size(10, 5))
        .add(Element::label("lDash", "-").at(30, 1).size(3, 5))
        .add(Element::dbText("tName", "NAME").at(34, 1).size(60, 5));
    r.detail = Band("d", 5);
    r.detail.add(Element::dbText("v", "V").at(0, 0.5).size(20, 4).align(Align::Right).format("0"));

    QTemporaryDir dir;
    const QString pdf = dir.filePath("outline.pdf");
    const auto pages = pdfPages(r, pdf);
    ASSERT_EQ(pages.size(), 2u);
    // Agent B's header is on page 1 and D2's on page 2, as the text shows.
    EXPECT_TRUE(pages[0].contains("Agente: 12 - João"));
    EXPECT_TRUE(pages[1].contains("Data Faturamento: 02/03/2024"));

    const ToolRun json = runTool("qpdf", {"--json=2", "--json-key=outlines", pdf});
    ASSERT_EQ(json.exitCode, 0) << json.out.toStdString();
    const std::vector<Bookmark> tree = bookmarksOf(QJsonDocument::fromJson(json.out.toUtf8())["outlines"].toArray());
    const std::vector<Bookmark> expected = {
        {"01/03/2024", 1, {{"7 - Łucja Şahin", 1, {}}, {"12 - João", 1, {}}}},
        {"02/03/2024", 2, {{"7 - Łucja Şahin", 2, {}}}},
    };
    EXPECT_EQ(tree, expected);

    const QString info = runTool("pdfinfo", {pdf}).out;
    EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+Demonstrativo de Resultado de Venda\\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Author:\\s+Conceição\\n"))) << info.toStdString();

    // The entries point at the headers' tops: the second day's header is on
    // page 2 where its label prints.
    PageCollector collected;
    r.produce(collected);
    ASSERT_EQ(collected.pages.size(), 2u);
    ASSERT_EQ(collected.pages[1].outline.size(), 2u);
    const OutlineEntry &d2 = collected.pages[1].outline[0];
    EXPECT_EQ(d2.level, 0);
    const PageCollector::Where label = collected.find("02/03/2024");
    EXPECT_EQ(label.page, 2);
    EXPECT_GT(label.y, d2.y);
    EXPECT_LT(label.y - d2.y, 8);
}

}  // namespace
