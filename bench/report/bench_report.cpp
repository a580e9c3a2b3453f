// Produces a long banded report -- 40 detail rows of 20 formatted numeric
// columns per page, a group per page with a header and a footer of 20 sums,
// page header with a logo, check boxes and a filled box, page footer, a
// summary of grand totals -- and prints the pages
// per second and the process's peak resident memory.
//
//   bench_report [pages] [pdf|store|viewer] [output.pdf]
//
// "pdf" streams the pages to a PDF file; "store" keeps them for the viewer
// in its spool file; "viewer" generates them in a shown viewer, which paints
// the first page at once and processes events between pages as the preview
// does (run it with QT_QPA_PLATFORM=offscreen where there is no display):
// its time against "store" is the price of a live window.  The rows are
// generated as they are read, as a database cursor would stream them, so
// the memory reported is the engine's.  Run it with two page counts: peak memory must not grow with
// the page count beyond a few kilobytes per page.
#include "platform/db/FormatSettings.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/PageStore.h"
#include "platform/report/PdfDevice.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>

#include <sys/resource.h>

#include <cstdio>

using namespace report;

namespace {

constexpr int kRowsPerPage = 40;
constexpr int kColumns = 20;

// Rows numbered from 0; column GRP changes every 40 rows, the values follow
// a fixed pattern with negatives, zeros and large numbers.
class GeneratedRows : public DataPipeline {
public:
    explicit GeneratedRows(long rows) : rows_(rows) {}

protected:
    QStringList doColumns() override
    {
        QStringList c{"GRP", "ITEM"};
        for (int i = 0; i < kColumns; ++i)
            c << QStringLiteral("C%1").arg(i);
        return c;
    }
    bool doFirst() override
    {
        at_ = 0;
        return rows_ > 0;
    }
    bool doNext() override { return ++at_ < rows_; }
    void readRow(std::vector<db::Variant> &row) override
    {
        row.resize(2 + kColumns);
        row[0] = db::Variant::fromInteger(int(at_ / kRowsPerPage));
        row[1] = db::Variant::fromUString(QStringLiteral("Produto %1").arg(at_ % 997));
        for (int i = 0; i < kColumns; ++i) {
            const long k = (at_ * 31 + i * 17) % 2003;
            const double v = (k - 400) * 0.1234567 * (i % 3 == 0 ? 10 : 1);
            row[size_t(2 + i)] = k % 50 == 0 ? db::Variant::null() : db::Variant::fromDouble(v);
        }
    }

private:
    long rows_;
    long at_ = 0;
};

const char *formatOf(int column)
{
    static const char *formats[] = {"#,0;-#,0", "#,0.00;-#,0.00", "#,0.000;-#,0.000", "#,##0.00"};
    return formats[column % 4];
}

void buildLayout(Report &r)
{
    r.page = PageSetup::a4Landscape();
    const double colW = 13.0, firstCol = 24.0;
    // The page frame of the sales layouts: logo, title, filter marks, the
    // report code in a grey box, a rule and the column headings.
    QImage logo(300, 150, QImage::Format_RGB32);
    {
        QPainter p(&logo);
        QLinearGradient grad(0, 0, 300, 150);
        grad.setColorAt(0, QColor(0x20, 0x40, 0x90));
        grad.setColorAt(1, QColor(0x90, 0xC0, 0xF0));
        p.fillRect(logo.rect(), grad);
    }
    r.pageHeader = Band("ph", 30);
    r.pageHeader.add(Element::image("logo").at(0, 0).size(37.6, 23.5))
        .add(Element::label("title", "Relatório de desempenho").at(150, 0).size(134.3, 7).font(16, true).align(Align::Right))
        .add(Element::printDate("date").format("dd/mm/yyyy hh:nn").at(45, 2).size(40, 4).font(7))
        .add(Element::checkBox("ckVendas").at(45, 18).size(3, 3))
        .add(Element::label("lVendas", "Vendas").at(49, 18).size(15, 3.5).font(7))
        .add(Element::checkBox("ckTransf").at(66, 18).size(3, 3))
        .add(Element::label("lTransf", "Transferência").at(70, 18).size(25, 3.5).font(7))
        .add(Element::rect("codeBox").at(250, 16).size(34.3, 7).fill(QColor(0xEE, 0xEE, 0xEE)))
        .add(Element::label("code", "VEN50").at(250, 17).size(33, 5).font(11, true).align(Align::Right))
        .add(Element::line("rule").at(0, 24).size(284.3, 0));
    r.pageHeader.element("logo")->setPicture(logo);
    r.pageHeader.element("ckVendas")->setChecked(true);
    for (int i = 0; i < kColumns; ++i)
        r.pageHeader.add(Element::label(QStringLiteral("head%1").arg(i), QStringLiteral("Coluna %1").arg(i))
                             .at(firstCol + i * colW, 25.5).size(colW, 4).font(6, true).align(Align::Right));
    Group &g = r.addGroup(Group("g", "GRP"));
    g.header = Band("gh", 5.5);
    g.header.add(Element::rect("bar").at(0, 0.5).size(284.3, 4.5).fill(QColor(0xE6, 0xE6, 0xE6)))
        .add(Element::label("gl", "Grupo:").at(1, 0.8).size(15, 4).font(8, true))
        .add(Element::dbText("gv", "GRP").at(17, 0.8).size(20, 4).font(8, true).format("000000"));
    g.footer = Band("gf", 5.5);
    g.footer.add(Element::label("gt", "Total Grupo:").at(0, 1).size(firstCol, 4).font(6, true));
    r.detail = Band("d", 3.7);
    r.detail.add(Element::dbText("item", "ITEM").at(0, 0.2).size(firstCol, 3).font(5));
    r.summary = Band("s", 8);
    r.summary.add(Element::label("st", "Total Geral:").at(0, 1).size(firstCol, 4).font(6, true));
    for (int i = 0; i < kColumns; ++i) {
        const QString col = QStringLiteral("C%1").arg(i);
        const double x = firstCol + i * colW;
        r.detail.add(Element::dbText("d" + col, col).at(x, 0.2).size(colW, 3).font(5).align(Align::Right).format(formatOf(i)));
        g.footer.add(Element::calc("g" + col, CalcKind::Sum, col).resetOn("g").at(x, 1).size(colW, 4).font(5, true)
                         .align(Align::Right).format(formatOf(i)));
        r.summary.add(Element::calc("s" + col, i % 5 == 4 ? CalcKind::Mean : CalcKind::Sum, col).at(x, 1).size(colW, 4)
                          .font(5, true).align(Align::Right).format(formatOf(i)));
    }
    r.pageFooter = Band("pf", 8);
    r.pageFooter.add(Element::line("frule").at(0, 1).size(284.3, 0))
        .add(Element::label("fl", "Sistema de relatórios").at(0, 2).size(60, 4).font(8))
        .add(Element::label("fp", "Página:").at(250, 2).size(15, 4).font(8))
        .add(Element::pageNumber("fn").at(265, 2).size(19.3, 4).font(8).align(Align::Right));
}

long peakRssKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int pages = argc > 1 ? std::atoi(argv[1]) : 2000;
    const QString mode = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("pdf");
    const QString out = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("bench_report.pdf");
    db::FormatSettings::global().decimalSeparator = QLatin1Char(',');
    db::FormatSettings::global().thousandSeparator = QLatin1Char('.');

    GeneratedRows rows(long(pages) * kRowsPerPage);
    Report r("bench");
    buildLayout(r);
    r.setPipeline(&rows);
    const long rssBefore = peakRssKb();

    QElapsedTimer timer;
    timer.start();
    int produced = 0;
    if (mode == QLatin1String("store")) {
        PageStore store;
        produced = r.produce(store);
        // Turning to a page reads it back from the spool.
        QElapsedTimer turn;
        turn.start();
        for (int p = 1; p <= produced; p += std::max(1, produced / 50))
            (void)store.page(p);
        std::printf("page turn: %.3f ms per page\n", double(turn.nsecsElapsed()) / 1e6 / 50);
    } else if (mode == QLatin1String("viewer")) {
        ReportViewer viewer;
        viewer.resize(1200, 800);
        viewer.show();
        viewer.setReport(&r);
        viewer.generate();
        produced = viewer.pageCount();
    } else {
        PdfDevice pdf(out);
        produced = r.produce(pdf);
    }
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    const long rss = peakRssKb();
    std::printf("mode=%s pages=%d seconds=%.2f pages_per_second=%.1f peak_rss_kb=%ld (before production %ld)",
                qPrintable(mode), produced, seconds, produced / seconds, rss, rssBefore);
    if (mode == QLatin1String("pdf"))
        std::printf(" pdf_bytes=%lld", QFileInfo(out).size());
    std::printf("\n");
    return 0;
}
