// The devices: PDF with embedded fonts, the printer through its dialog seam
// with a page range, and the viewer's navigation, zoom and status over the
// spooled pages.
#include "ReportTestSupport.h"

#include "platform/report/MemoryPipeline.h"
#include "platform/report/PrintDialogSeam.h"
#include "platform/report/ReportViewer.h"

#include <QApplication>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace report;
using namespace reporttest;

namespace {

// 30 numbered rows of 5 mm on pages whose body holds ten of them.
struct ThreePages {
    MemoryPipeline rows{{"V"}};
    Report r{"three"};
    ThreePages()
    {
        for (int i = 1; i <= 30; ++i)
            rows.addRow({num(i)});
        r.page.height = 50 + 2 * 6.35 + 6;
        r.setPipeline(&rows);
        r.detail = Band("d", 5);
        r.detail.add(Element::dbText("v", "V").at(0, 0.5).size(10, 4).align(Align::Right).format("0"));
        r.pageFooter = Band("pf", 6);
        r.pageFooter.add(Element::label("p", "Pag.:").at(150, 0.5).size(15, 4))
            .add(Element::pageNumber("n").at(165, 0.5).size(10, 4).align(Align::Right));
    }
};

QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(PdfDevice, EmbedsLiberationSansForArial)
{
    ThreePages t;
    QTemporaryDir dir;
    const auto pages = pdfPages(t.r, dir.filePath("fonts.pdf"));
    ASSERT_EQ(pages.size(), 3u);
    const QString fonts = run("pdffonts", {dir.filePath("fonts.pdf")});
    EXPECT_TRUE(fonts.contains("LiberationSans")) << fonts.toStdString();
    for (const QString &line : fonts.split(u'\n').mid(2))
        if (!line.trimmed().isEmpty()) {
            EXPECT_TRUE(line.split(u' ', Qt::SkipEmptyParts).contains("yes")) << line.toStdString();
        }
    // A4 width, 210 mm = 595.28 pt; the height set above, 68.7 mm = 194.74 pt.
    const QString info = run("pdfinfo", {dir.filePath("fonts.pdf")});
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+595\\.28 x 194\\.74 pts"))) << info.toStdString();
}

TEST(PrinterDevice, PrintsTheRangeChosenInTheDialog)
{
    ThreePages t;
    QTemporaryDir dir;
    const QString out = dir.filePath("printed.pdf");
    int dialogs = 0;
    PrintDialogSeam::setHandler([&](QPrinter &printer, int, QWidget *) {
        ++dialogs;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out);
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 2);
        return true;
    });
    t.r.deviceType = "Printer";
    t.r.print();
    EXPECT_EQ(dialogs, 1);
    const QString text = run("pdftotext", {"-layout", out, "-"});
    QStringList lines;
    for (const QString &l : text.split(u'\n'))
        if (!l.trimmed().isEmpty())
            lines << squeeze(l);
    QStringList expected;
    for (int i = 11; i <= 20; ++i)
        expected << QString::number(i);
    expected << "Pag.: 2";
    EXPECT_EQ(lines, expected);

    // Cancelling the dialog prints nothing.
    QFile::remove(out);
    PrintDialogSeam::setHandler([](QPrinter &, int, QWidget *) { return false; });
    t.r.print();
    EXPECT_FALSE(QFile::exists(out));
    PrintDialogSeam::setHandler({});
}

TEST(ReportViewer, GeneratesOnceAndNavigatesWithStatus)
{
    ThreePages t;
    ReportViewer viewer;
    viewer.resize(800, 600);
    viewer.setReport(&t.r);
    QSignalSpy pageSpy(&viewer, &ReportViewer::pageChanged);
    t.r.deviceType = "Screen";
    t.r.print();
    EXPECT_EQ(viewer.pageCount(), 3);
    EXPECT_EQ(viewer.absolutePageNo(), 1);
    EXPECT_EQ(viewer.status(), QStringLiteral("Página 1 de 3"));
    viewer.lastPage();
    EXPECT_EQ(viewer.absolutePageNo(), 3);
    viewer.priorPage();
    EXPECT_EQ(viewer.absolutePageNo(), 2);
    EXPECT_EQ(viewer.status(), QStringLiteral("Página 2 de 3"));
    viewer.gotoPage(99);  // beyond the end shows the last page
    EXPECT_EQ(viewer.absolutePageNo(), 3);
    EXPECT_EQ(pageSpy.count(), 4);
    // The spool hands back the display list of any page.
    const Page &p2 = viewer.pages().page(2);
    EXPECT_EQ(p2.number, 2);
    EXPECT_EQ(p2.items.front().text, QStringLiteral("11"));
}

TEST(ReportViewer, ZoomSettingsScaleThePage)
{
    ThreePages t;
    ReportViewer viewer;
    viewer.resize(800, 600);
    viewer.show();
    viewer.setReport(&t.r);
    viewer.generate();
    const int dead = viewer.deadSpace();
    const double vw = viewer.viewport()->width();
    // Page width: the 210 mm paper spans the viewport less the dead space,
    // with nothing to scroll sideways.
    viewer.setZoomSetting(ReportViewer::ZoomSetting::PageWidth);
    QApplication::processEvents();
    EXPECT_NEAR(viewer.pixelsPerMm() * 210, viewer.viewport()->width() - 2 * dead, 1.0);
    EXPECT_EQ(viewer.horizontalScrollBar()->maximum(), 0);
    // Whole page: both sides fit.
    viewer.setZoomSetting(ReportViewer::ZoomSetting::WholePage);
    QApplication::processEvents();
    EXPECT_LE(viewer.pixelsPerMm() * 210, vw - 2 * dead + 0.5);
    EXPECT_LE(viewer.pixelsPerMm() * t.r.page.height, viewer.viewport()->height() - 2 * dead + 0.5);
    // 150 % of the real size at the screen's resolution.
    viewer.setZoomPercentage(150);
    QApplication::processEvents();
    EXPECT_EQ(viewer.zoomSetting(), ReportViewer::ZoomSetting::Percentage);
    EXPECT_NEAR(viewer.pixelsPerMm(), 1.5 * viewer.logicalDpiX() / 25.4, 1e-9);
    EXPECT_GT(viewer.horizontalScrollBar()->maximum(), 0);
}

}  // namespace
