// Pagination: groups and their sums, sub-reports that grow and push the
// elements below them, keep-together, page frame, visibility and handlers.
// Figures are worked out by hand from the small fixtures below.
#include "ReportTestSupport.h"

#include "platform/report/MemoryPipeline.h"
#include "platform/report/PageStore.h"
#include "platform/report/ProductionObserver.h"
#include "platform/report/Report.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace report;
using namespace reporttest;

namespace {

Element text(const QString &name, const QString &column, double x, double w, Align a = Align::Left)
{
    return Element::dbText(name, column).at(x, 0.5).size(w, 4).font(8).align(a);
}

Element caption(const QString &name, const QString &c, double x = 0)
{
    return Element::label(name, c).at(x, 0.5).size(28, 4).font(8);
}

// Rows of billing day, agent and quantity; agent A appears twice on D2 with
// B between, which must open a second group of A.
MemoryPipeline salesRows()
{
    MemoryPipeline p({"DAY", "AGENT", "QTY"});
    p.addRow({txt("D1"), txt("A"), num(10)});
    p.addRow({txt("D1"), txt("A"), num(20)});
    p.addRow({txt("D1"), txt("B"), num(5)});
    p.addRow({txt("D2"), txt("A"), num(7)});
    p.addRow({txt("D2"), txt("B"), num(1)});
    p.addRow({txt("D2"), txt("A"), num(3)});
    return p;
}

TEST(PageBuilder, NestedGroupsSumAndMeanRestartingPerGroup)
{
    MemoryPipeline rows = salesRows();
    Report r("nested");
    r.setPipeline(&rows);
    Group &day = r.addGroup(Group("gDay", "DAY"));
    day.header = Band("hDay", 5);
    day.header.add(caption("l1", "Dia")).add(text("t1", "DAY", 30, 10));
    day.footer = Band("fDay", 5);
    day.footer.add(caption("l2", "Total dia")).add(text("t2", "DAY", 30, 10))
        .add(Element::calc("cDay", CalcKind::Sum, "QTY").resetOn("gDay").at(50, 0.5).size(20, 4).align(Align::Right).format("#,0"));
    Group &agent = r.addGroup(Group("gAgent", "AGENT"));
    agent.header = Band("hAgent", 5);
    agent.header.add(caption("l3", "Agente")).add(text("t3", "AGENT", 30, 10));
    agent.footer = Band("fAgent", 5);
    agent.footer.add(caption("l4", "Total agente")).add(text("t4", "AGENT", 30, 10))
        .add(Element::calc("cAgent", CalcKind::Sum, "QTY").resetOn("gAgent").at(50, 0.5).size(20, 4).align(Align::Right).format("#,0"))
        .add(Element::calc("mAgent", CalcKind::Mean, "QTY").resetOn("gAgent").at(80, 0.5).size(20, 4).align(Align::Right).format("#,0.00"));
    r.detail = Band("detail", 5);
    r.detail.add(text("qty", "QTY", 50, 20, Align::Right).format("#,0"));
    r.summary = Band("summary", 5);
    r.summary.add(caption("l5", "Total geral"))
        .add(Element::calc("cAll", CalcKind::Sum, "QTY").at(50, 0.5).size(20, 4).align(Align::Right).format("#,0"))
        .add(Element::calc("mAll", CalcKind::Mean, "QTY").at(80, 0.5).size(20, 4).align(Align::Right).format("#,0.00"));

    QTemporaryDir dir;
    const auto pages = pdfPages(r, dir.filePath("nested.pdf"));
    ASSERT_EQ(pages.size(), 1u);
    const QStringList expected = {
        "Dia D1", "Agente A", "10", "20", "Total agente A 30 15,00", "Agente B", "5", "Total agente B 5 5,00",
        "Total dia D1 35", "Dia D2", "Agente A", "7", "Total agente A 7 7,00", "Agente B", "1",
        "Total agente B 1 1,00", "Agente A", "3", "Total agente A 3 3,00", "Total dia D2 11",
        "Total geral 46 7,67"};
    EXPECT_EQ(pages[0], expected);
}

// A day footer with the day's total, a returns listing over its own rows
// that the footer's handler reloads for the day that ended, and a net line
// set by the same handler that moves down with the listing.
struct ReturnsFixture {
    MemoryPipeline sales{{"DAY", "QTY"}};
    MemoryPipeline returns{{"DAY", "RET"}};
    Report r{"withReturns"};
    int footerEvents = 0;

    ReturnsFixture()
    {
        sales.addRow({txt("D1"), num(10)});
        sales.addRow({txt("D1"), num(20)});
        sales.addRow({txt("D2"), num(5)});
        r.setPipeline(&sales);
        auto listing = std::make_shared<Report>("listing");
        listing->setPipeline(&returns);
        listing->title = Band("subTitle", 5);
        listing->title.add(caption("st", "Devoluções"));
        listing->detail = Band("subDetail", 4);
        listing->detail.add(text("ret", "RET", 50, 20, Align::Right).format("#,0"));
        listing->summary = Band("subSummary", 5);
        listing->summary.add(caption("ss", "Total dev"))
            .add(Element::calc("cRet", CalcKind::Sum, "RET").at(50, 0.5).size(20, 4).align(Align::Right).format("#,0"));

        Group &day = r.addGroup(Group("gDay", "DAY"));
        day.footer = Band("fDay", 20);
        day.footer.add(caption("fl", "Total dia"))
            .add(Element::calc("cDay", CalcKind::Sum, "QTY").resetOn("gDay").at(50, 0.5).size(20, 4).align(Align::Right).format("#,0"))
            .add(Element::subReport("subDev", listing).at(0, 5).size(190, 5))
            .add(Element::label("net", "Líquido").at(0, 12).size(28, 4).font(8).shiftRelativeTo("subDev"))
            .add(Element::variable("vNet").at(50, 12).size(20, 4).font(8).align(Align::Right).format("#,0").shiftRelativeTo("subDev"));
        day.footer.onBeforePrint([this](Band &) {
            ++footerEvents;
            // The rows have moved on to the next day: the day that ended is
            // the previous row's.
            const QString d = sales.previousValue("DAY").toText();
            returns.clear();
            double returned = 0;
            const std::pair<const char *, double> all[] = {{"D1", 3}, {"D1", 4}, {"D3", 9}};
            for (const auto &[dia, v] : all)
                if (d == QLatin1String(dia)) {
                    returns.addRow({txt(dia), num(v)});
                    returned += v;
                }
            const double sold = r.element("cDay")->calcValue().toDouble();
            r.element("vNet")->setValue(db::Variant::fromDouble(sold - returned));
        });
    }
};

TEST(PageBuilder, SubReportGrowsAndPushesShiftedElementsDown)
{
    ReturnsFixture f;
    QTemporaryDir dir;
    const auto pages = pdfPages(f.r, dir.filePath("returns.pdf"));
    ASSERT_EQ(pages.size(), 1u);
    // There is no detail band: the day's rows print only in its sums.
    const QStringList expected = {"Total dia 30", "Devoluções", "3", "4", "Total dev 7", "Líquido 23",
                                  "Total dia 5", "Líquido 5"};
    EXPECT_EQ(pages[0], expected);
    EXPECT_EQ(f.footerEvents, 2);
}

TEST(PageBuilder, ShiftedElementsMoveByTheSubReportsRealHeight)
{
    ReturnsFixture f;
    PageCollector pages;
    f.r.produce(pages);
    ASSERT_EQ(pages.pages.size(), 1u);
    // D1: above the listing 5 mm, listing 5 + 2 x 4 + 5 = 18 mm, then the
    // net line 12 - (5 + 5) = 2 mm below the listing's design bottom; the
    // total's text stands 0.5 mm below the band top, the net line's at 0.
    std::vector<double> totals, nets;
    for (const DrawItem &it : pages.pages[0].items) {
        if (it.text == QStringLiteral("Total dia"))
            totals.push_back(it.y);
        if (it.text == QStringLiteral("Líquido"))
            nets.push_back(it.y);
    }
    ASSERT_EQ(totals.size(), 2u);
    ASSERT_EQ(nets.size(), 2u);
    EXPECT_NEAR(nets[0] - totals[0], 5 + 18 + 2 - 0.5, 1e-3);
    // D2 has no returns: the listing prints nothing and takes no room.
    EXPECT_NEAR(nets[1] - totals[1], 5 + 0 + 2 - 0.5, 1e-3);
    // The footer band grew by the same amount: 20 - 5 + 18 = 33 mm for D1.
    EXPECT_NEAR(totals[1] - totals[0], 33, 1e-3);
}

// Groups of 5 mm bands on a page whose body holds 50 mm: group 1 takes
// 30 mm (header, four rows, footer), group 2 needs 25 mm more.
Report keepFixture(MemoryPipeline &rows, bool keep)
{
    rows.setColumns({"G", "V"});
    for (int i = 1; i <= 4; ++i)
        rows.addRow({txt("G1"), num(i)});
    for (int i = 5; i <= 7; ++i)
        rows.addRow({txt("G2"), num(i)});
    Report r("keep");
    r.page.width = 100;
    r.page.height = 60;
    r.page.marginTop = r.page.marginBottom = r.page.marginLeft = r.page.marginRight = 5;
    r.setPipeline(&rows);
    Group &g = r.addGroup(Group("g", "G"));
    g.keepTogether = keep;
    g.header = Band("h", 5);
    g.header.add(caption("hl", "Grupo")).add(text("ht", "G", 30, 10));
    g.footer = Band("f", 5);
    g.footer.add(caption("fl", "Fim")).add(text("ft", "G", 30, 10));
    r.detail = Band("d", 5);
    r.detail.add(text("v", "V", 50, 10, Align::Right).format("0"));
    return r;
}

TEST(PageBuilder, KeepTogetherMovesAGroupThatDoesNotFitToTheNextPage)
{
    struct Case {
        bool keep;
        int pageOfHeader, pageOfLastRow;
    };
    for (const Case c : {Case{true, 2, 2}, Case{false, 1, 1}}) {
        MemoryPipeline rows;
        Report r = keepFixture(rows, c.keep);
        PageCollector pages;
        EXPECT_EQ(r.produce(pages), 2);
        const QStringList p1 = pages.texts(1);
        const QStringList p2 = pages.texts(2);
        EXPECT_EQ(p1.contains("G2") ? 1 : 2, c.pageOfHeader) << "keep " << c.keep;
        EXPECT_EQ(p1.contains("7") ? 1 : 2, c.pageOfLastRow) << "keep " << c.keep;
        // The footer "Fim G2" never fits on page 1.
        EXPECT_TRUE(p2.contains("Fim"));
        if (c.keep) {
            EXPECT_EQ(p2.first(), QStringLiteral("Grupo"));
        }
    }
}

TEST(PageBuilder, PageFrameNumbersEveryPage)
{
    MemoryPipeline rows({"V"});
    for (int i = 1; i <= 25; ++i)
        rows.addRow({num(i)});
    Report r("frame");
    r.page.height = 80;  // body: 80 - 2 x 6.35 - 8 - 6 = 53.3 mm, ten 5 mm rows
    r.setPipeline(&rows);
    r.pageHeader = Band("ph", 8);
    r.pageHeader.add(caption("title", "Relação de teste"));
    r.pageFooter = Band("pf", 6);
    r.pageFooter.add(caption("pg", "Pag.:", 150))
        .add(Element::pageNumber("pn").at(170, 0.5).size(10, 4).font(8).align(Align::Right));
    r.detail = Band("d", 5);
    r.detail.add(text("v", "V", 0, 10, Align::Right).format("0"));

    QTemporaryDir dir;
    const auto pages = pdfPages(r, dir.filePath("frame.pdf"));
    ASSERT_EQ(pages.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pages[size_t(i)].first(), QStringLiteral("Relação de teste"));
        EXPECT_EQ(pages[size_t(i)].last(), QStringLiteral("Pag.: %1").arg(i + 1));
    }
    EXPECT_EQ(pages[0][1], QStringLiteral("1"));
    EXPECT_EQ(pages[0][10], QStringLiteral("10"));
    EXPECT_EQ(pages[1][1], QStringLiteral("11"));
    EXPECT_EQ(pages[2].size(), 1 + 5 + 1);
}

TEST(PageBuilder, VisibilitySwitchedByTheReportHandlerBeforeEachProduction)
{
    MemoryPipeline rows = salesRows();
    Report r("visibility");
    r.setPipeline(&rows);
    Group &agent = r.addGroup(Group("gAgent", "AGENT"));
    agent.header = Band("hAgent", 5);
    agent.header.add(caption("l", "Agente")).add(text("a", "AGENT", 30, 10));
    r.summary = Band("summary", 5);
    r.summary.add(caption("s1", "Fim")).add(Element::label("s2", "Oculto").at(40, 0.5).size(20, 4));
    bool show = false;
    int productions = 0;
    r.onBeforePrint([&](Report &rep) {
        ++productions;
        rep.band("hAgent")->setVisible(show);
        rep.element("s2")->setVisible(show);
    });
    PageCollector hidden;
    r.produce(hidden);
    EXPECT_EQ(hidden.texts(1), QStringList({"Fim"}));
    show = true;
    PageCollector shown;
    r.produce(shown);
    EXPECT_EQ(shown.texts(1), QStringList({"Agente", "A", "Agente", "B", "Agente", "A", "Agente", "B", "Agente", "A",
                                           "Fim", "Oculto"}));
    EXPECT_EQ(productions, 2);
}

TEST(PageBuilder, MemoGrowsItsBandWhileAWrappingTextKeepsItsHeight)
{
    MemoryPipeline rows({"DESCR"});
    const QString longText = QStringLiteral("um dois tres quatro cinco seis sete oito nove dez onze doze");
    rows.addRow({db::Variant::fromUString(longText)});
    rows.addRow({txt("curto")});
    for (const bool stretch : {true, false}) {
        Report r("memo");
        r.setPipeline(&rows);
        r.detail = Band("d", 4);
        r.detail.add(Element::memo("m", "DESCR").at(0, 0).size(20, 4).font(8).stretch(stretch));
        PageCollector pages;
        r.produce(pages);
        const QStringList texts = pages.texts(1);
        const double line = pages.resources->lineHeight(0);
        const auto first = pages.find(texts.first());
        const auto next = pages.find(QStringLiteral("curto"));
        if (stretch) {
            // 20 mm of 8 pt Liberation Sans holds two or three short words a
            // line; every word prints and the next row starts below them.
            EXPECT_EQ(texts.join(u' '), longText + QStringLiteral(" curto"));
            EXPECT_GT(texts.size(), 4);
            EXPECT_NEAR(next.y - first.y, (texts.size() - 1) * line, 1e-3);
        } else {
            // 4 mm hold one line of 8 pt text (line spacing about 3.3 mm).
            EXPECT_EQ(texts.size(), 2);
            EXPECT_NEAR(next.y - first.y, 4, 1e-3);
        }
    }
}

TEST(PageBuilder, CheckBoxesImagesAndShapesBecomeDisplayItems)
{
    Report r("shapes");
    r.title = Band("t", 50);
    QImage wide(200, 100, QImage::Format_RGB32);
    wide.fill(Qt::red);
    r.title.add(Element::checkBox("on").at(0, 0).size(3, 3))
        .add(Element::checkBox("off").at(10, 0).size(3, 3))
        .add(Element::image("logo").at(10, 5).size(40, 40))
        .add(Element::image("empty").at(60, 5).size(40, 40))
        .add(Element::rect("bar").at(0, 46).size(100, 3).fill(QColor(0xC0, 0xC0, 0xC0)))
        .add(Element::line("rule").at(0, 49).size(100, 0));
    r.element("on")->setChecked(true);
    r.element("logo")->setPicture(wide);
    PageCollector pages;
    r.produce(pages);
    std::vector<DrawItem> items = pages.pages.at(0).items;
    ASSERT_EQ(items.size(), 5u);  // the empty image draws nothing
    const double left = r.page.marginLeft, top = r.page.marginTop;
    EXPECT_EQ(items[0].kind, DrawItem::Kind::CheckBox);
    EXPECT_TRUE(items[0].checked);
    EXPECT_FALSE(items[1].checked);
    // 200 x 100 pixels scaled into 40 x 40 mm: 40 x 20 mm, centred vertically.
    EXPECT_EQ(items[2].kind, DrawItem::Kind::Image);
    EXPECT_NEAR(items[2].x, left + 10, 1e-4);
    EXPECT_NEAR(items[2].y, top + 5 + 10, 1e-4);
    EXPECT_NEAR(items[2].w, 40, 1e-4);
    EXPECT_NEAR(items[2].h, 20, 1e-4);
    EXPECT_EQ(items[3].kind, DrawItem::Kind::Rect);
    EXPECT_EQ(items[3].fill, qRgb(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(items[4].kind, DrawItem::Kind::Line);
    EXPECT_NEAR(items[4].w, 100, 1e-4);
}

}  // namespace

namespace {

TEST(PageBuilder, LaterElementsDrawOnTopOfEarlierOnes)
{
    Report r("zorder");
    r.title = Band("t", 6);
    // The caption stands higher than its bar but is declared after it.
    r.title.add(Element::rect("bar").at(0, 1).size(100, 5).fill(QColor(0xE6, 0xE6, 0xE6)))
        .add(Element::label("cap", "Agente:").at(1, 0.5).size(20, 4).font(8, true));
    PageCollector pages;
    r.produce(pages);
    const std::vector<DrawItem> &items = pages.pages.at(0).items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].kind, DrawItem::Kind::Rect);
    EXPECT_EQ(items[1].text, QStringLiteral("Agente:"));
}

TEST(PageBuilder, KeptTogetherSubReportStartsOnANewPageWhenItDoesNotFit)
{
    // Body of 50 mm: six 5 mm rows leave 20 mm, the table needs 5 + 4 x 5.
    for (const bool keep : {true, false}) {
        MemoryPipeline rows({"V"});
        for (int i = 1; i <= 6; ++i)
            rows.addRow({num(i)});
        MemoryPipeline lines({"L"});
        for (int i = 1; i <= 4; ++i)
            lines.addRow({num(100 + i)});
        auto table = std::make_shared<Report>("table");
        table->setPipeline(&lines);
        table->title = Band("tt", 5);
        table->title.add(caption("tc", "Resumo"));
        table->detail = Band("td", 5);
        table->detail.add(text("tl", "L", 0, 20).format("0"));
        Report r("main");
        r.page.width = 100;
        r.page.height = 60;
        r.page.marginTop = r.page.marginBottom = r.page.marginLeft = r.page.marginRight = 5;
        r.setPipeline(&rows);
        r.detail = Band("d", 5);
        r.detail.add(text("v", "V", 0, 20).format("0"));
        r.summary = Band("s", 0.001);
        Element sub = Element::subReport("sub", table).at(0, 0).size(90, 0.001);
        if (keep)
            sub.keepTogether();
        r.summary.add(sub);
        PageCollector pages;
        ASSERT_EQ(r.produce(pages), 2);
        EXPECT_EQ(pages.find("Resumo").page, keep ? 2 : 1) << "keep " << keep;
        EXPECT_EQ(pages.find("104").page, 2) << "keep " << keep;
        EXPECT_EQ(pages.find("102").page, keep ? 2 : 1) << "keep " << keep;
    }
}

}  // namespace

// A long group breaks across pages: its header prints again under the page
// header of each page it continues on, outer group first, and not after
// the group has ended.  5 mm rows on a page body of 297 - 12.7 - 5 - 5 mm.
TEST(PageBuilder, GroupHeadersPrintAgainOnEveryPageTheGroupContinuesOn)
{
    MemoryPipeline rows({"DAY", "AGENT", "QTY"});
    for (int i = 1; i <= 60; ++i)
        rows.addRow({txt("D1"), txt("A"), num(i)});
    rows.addRow({txt("D2"), txt("B"), num(99)});
    Report r("reprint");
    r.setPipeline(&rows);
    r.pageHeader = Band("ph", 5);
    r.pageHeader.add(caption("ph1", "Cabecalho"));
    Group &day = r.addGroup(Group("gDay", "DAY"));
    day.reprintHeaderOnNewPage = true;
    day.header = Band("hDay", 5);
    day.header.add(caption("l1", "Dia")).add(text("t1", "DAY", 30, 10));
    Group &agent = r.addGroup(Group("gAgent", "AGENT"));
    agent.reprintHeaderOnNewPage = true;
    agent.header = Band("hAgent", 5);
    agent.header.add(caption("l3", "Agente")).add(text("t3", "AGENT", 30, 10));
    agent.footer = Band("fAgent", 5);
    agent.footer.add(caption("l4", "Fim agente"));
    r.detail = Band("detail", 5);
    r.detail.add(text("qty", "QTY", 50, 20, Align::Right).format("#,0"));

    QTemporaryDir dir;
    const auto pages = pdfPages(r, dir.filePath("reprint.pdf"));
    ASSERT_EQ(pages.size(), 2u);
    // Page 1: page header, day, agent, then rows 1 to 53 fill 265 of 279 mm.
    EXPECT_EQ(pages[0].mid(0, 4), (QStringList{"Cabecalho", "Dia D1", "Agente A", "1"}));
    // Page 2 continues the same day and agent: both headers again, then the
    // next row; day D2 starts after the ended groups, with its own headers.
    ASSERT_GE(pages[1].size(), 4);
    EXPECT_EQ(pages[1].mid(0, 3), (QStringList{"Cabecalho", "Dia D1", "Agente A"}));
    EXPECT_EQ(pages[1].count("Dia D1"), 1);
    EXPECT_EQ(pages[1].count("Agente A"), 1);
    EXPECT_TRUE(pages[1].contains("Dia D2"));
    EXPECT_EQ(pages[1].mid(pages[1].indexOf("Dia D2"), 3), (QStringList{"Dia D2", "Agente B", "99"}));
}

// A group kept together that is taller than a page would break anyway: its
// pages go out as they fill instead of being held until the group ends, so
// a long group costs no more memory than a page.
TEST(PageBuilder, AKeptGroupTallerThanAPageIsNotHeldBack)
{
    MemoryPipeline rows({"TYPE", "QTY"});
    for (int i = 1; i <= 150; ++i)
        rows.addRow({txt("T1"), num(i)});
    Report r("kept");
    r.setPipeline(&rows);
    Group &type = r.addGroup(Group("gType", "TYPE"));
    type.keepTogether = true;
    type.header = Band("hType", 5);
    type.header.add(caption("l1", "Tipo"));
    type.footer = Band("fType", 5);
    type.footer.add(caption("l2", "Fim"));
    r.detail = Band("detail", 5);
    r.detail.add(text("qty", "QTY", 50, 20, Align::Right).format("#,0"));

    struct Counter : ProductionObserver {
        void pageFinished(int done) override { pages = done; }
        int pages = 0;
    } counter;
    int pagesBeforeFooter = -1;
    type.footer.onBeforePrint([&](Band &) { pagesBeforeFooter = counter.pages; });
    PageStore store;
    // 152 bands of 5 mm on 284.3 mm pages: 57 per page, three pages.
    EXPECT_EQ(r.produce(store, &counter), 3);
    EXPECT_EQ(pagesBeforeFooter, 2);
}

namespace {

// Lowest point any item of the page reaches, in mm from the paper's top.
double lowestInk(const PageCollector &pages, int page)
{
    double low = 0;
    for (const DrawItem &it : pages.pages.at(size_t(page - 1)).items) {
        double bottom = std::max(it.y, it.y + it.h);
        if (it.kind == DrawItem::Kind::Text)
            bottom = it.y - pages.resources->ascent(it.font) + pages.resources->lineHeight(it.font);
        low = std::max(low, bottom);
    }
    return low;
}

}  // namespace

// A memo longer than a page goes on over the next pages, cut between its
// lines, under the group header printed again, and never over the footer.
TEST(PageBuilder, AMemoLongerThanAPageIsCutBetweenItsLinesAcrossPages)
{
    QStringList lines;
    for (int i = 1; i <= 200; ++i)
        lines << QStringLiteral("Linha %1").arg(i);
    MemoryPipeline rows({"GRP", "MEMO"});
    rows.addRow({txt("G1"), db::Variant::fromUString(lines.join(u'\n'))});
    rows.addRow({txt("G1"), txt("depois")});
    Report r("memo");
    r.setPipeline(&rows);
    Group &g = r.addGroup(Group("g", "GRP"));
    g.reprintHeaderOnNewPage = true;
    g.header = Band("h", 6);
    g.header.add(caption("lg", "Grupo")).add(text("tg", "GRP", 30, 10));
    r.detail = Band("d", 5);
    r.detail.add(Element::memo("m", "MEMO").at(10, 0.5).size(60, 4).font(8).stretch());
    r.pageFooter = Band("pf", 8);
    r.pageFooter.add(caption("rod", "Rodape")).add(Element::pageNumber("n").at(150, 0.5).size(10, 4).font(8));

    PageCollector pages;
    const int count = r.produce(pages);
    // 200 lines of 8 pt (about 3.25 mm each) are about 650 mm: three pages
    // of 282.65 - 6.35 - 6 mm.
    ASSERT_EQ(count, 3);
    const double footerTop = 297 - 6.35 - 8;
    QStringList printed;
    for (int p = 1; p <= count; ++p) {
        SCOPED_TRACE(p);
        const QStringList texts = pages.texts(p);
        EXPECT_EQ(texts.mid(0, 2), (QStringList{"Grupo", "G1"}));
        EXPECT_EQ(texts.back(), QString::number(p));  // the footer's page number
        for (const QString &t : texts)
            if (t.startsWith("Linha"))
                printed << t;
        // Nothing of the body below the footer's top: the footer itself is
        // the last two items.
        PageCollector body = pages;
        auto &items = body.pages[size_t(p - 1)].items;
        items.resize(items.size() - 2);
        EXPECT_LE(lowestInk(body, p), footerTop + 1e-3);
        EXPECT_LE(lowestInk(pages, p), 297 - 6.35 + 1e-3);
    }
    // Every line once, in order; the next row after the last one.
    EXPECT_EQ(printed, lines);
    EXPECT_EQ(pages.find("depois").page, 3);
    EXPECT_GT(pages.find("depois").y, pages.find("Linha 200").y);
}

// What cannot be cut and is taller than a whole page is clipped at the
// bottom of the page's body, with a red rule where it was cut; a box taller
// than the page is cut in two.
TEST(PageBuilder, SomethingTallerThanAPageThatCannotBeCutIsClippedWithAMark)
{
    Report r("tall");
    r.title = Band("t", 400);
    QImage tall(100, 400, QImage::Format_RGB32);
    tall.fill(Qt::blue);
    r.title.add(Element::image("img").at(0, 0).size(100, 400));
    r.title.element("img")->setPicture(tall);
    r.title.add(Element::rect("box").at(120, 10).size(50, 350).pen(Qt::black, 0.5));
    r.summary = Band("s", 5);
    r.summary.add(caption("fim", "Fim"));
    r.pageFooter = Band("pf", 8);
    r.pageFooter.add(caption("rod", "Rodape"));

    PageCollector pages;
    ASSERT_EQ(r.produce(pages), 2);
    const double bodyTop = 6.35, footerTop = 297 - 6.35 - 8;
    const auto kinds = [&](int p, DrawItem::Kind k) {
        std::vector<DrawItem> out;
        for (const DrawItem &it : pages.pages.at(size_t(p - 1)).items)
            if (it.kind == k)
                out.push_back(it);
        return out;
    };
    // Page 1: the picture's top part down to the footer, a red rule there,
    // the box's upper part.
    const auto images = kinds(1, DrawItem::Kind::Image);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_NEAR(images[0].y, bodyTop, 1e-3);
    EXPECT_LE(images[0].y + images[0].h, footerTop + 1e-3);
    EXPECT_GT(images[0].y + images[0].h, footerTop - 1);
    const QImage &shown = pages.resources->image(images[0].image);
    EXPECT_EQ(shown.width(), 100);
    EXPECT_NEAR(shown.height(), 400 * (footerTop - bodyTop) / 400, 1);
    const auto rules = kinds(1, DrawItem::Kind::Line);
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_EQ(rules[0].color, qRgb(0xD0, 0, 0));
    EXPECT_LE(rules[0].y, footerTop);
    const auto top = kinds(1, DrawItem::Kind::Rect);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_NEAR(top[0].y, bodyTop + 10, 1e-3);
    EXPECT_NEAR(top[0].y + top[0].h, footerTop, 1e-3);
    // Page 2: nothing more of the picture; the rest of the box from the top
    // of the body, then the summary.
    EXPECT_TRUE(kinds(2, DrawItem::Kind::Image).empty());
    const auto rest = kinds(2, DrawItem::Kind::Rect);
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_NEAR(rest[0].y, bodyTop, 1e-3);
    EXPECT_NEAR(top[0].h + rest[0].h, 350, 1e-3);
    EXPECT_EQ(pages.texts(2), (QStringList{"Fim", "Rodape"}));
    for (int p = 1; p <= 2; ++p)
        EXPECT_LE(lowestInk(pages, p), 297 - 6.35 + 1e-3);
}
