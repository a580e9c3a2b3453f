// Helpers of the report engine tests; see ReportTestSupport.h.
#include "ReportTestSupport.h"

#include "platform/report/PdfDevice.h"

#include <QProcess>
#include <QRegularExpression>

#include <stdexcept>

namespace reporttest {

// page is 1-based and is passed to pages.at, which throws std::out_of_range for 0 or for a page
// past the last. Only Text items are kept, in the page's display order.
QStringList PageCollector::texts(int page) const
{
    QStringList out;
    for (const report::DrawItem &it : pages.at(size_t(page - 1)).items)
        if (it.kind == report::DrawItem::Kind::Text)
            out << it.text;
    return out;
}

PageCollector::Where PageCollector::find(const QString &text) const
{
    // Searches pages in order, then items in display order, and returns the first exact match. The
    // page reported is the Page's own number field, not its index.
    for (const report::Page &p : pages)
        for (const report::DrawItem &it : p.items)
            if (it.kind == report::DrawItem::Kind::Text && it.text == text)
                return {p.number, it.x, it.y};
    return {};
}

QString squeeze(const QString &line)
{
    return line.simplified();
}

ToolRun runTool(const QString &program, const QStringList &args)
{
    QProcess p;
    // Merged channels: the returned output holds stderr as well as stdout.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    // A program that cannot start, runs past 60 s or crashes gives the default ToolRun (-1,
    // empty). A normal exit with a nonzero code still returns that code and its output.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return {};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput())};
}

QString qpdfCheck(const QString &pdfPath)
{
    // Both the zero exit and qpdf's clean-file sentence are needed. A tool that did not run
    // reports exit -1.
    const ToolRun check = runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdfPath});
    // Exit code 0: no errors and no warnings (3 is warnings, 2 errors).
    if (check.exitCode == 0 && check.out.contains(QLatin1String("No syntax or stream encoding errors found")))
        return QString();
    return QStringLiteral("qpdf --check exit %1:\n%2").arg(check.exitCode).arg(check.out);
}

std::vector<QStringList> pdfPages(report::Report &r, const QString &pdfPath)
{
    // Leaves the report set to the PDF device and this path after it returns.
    r.deviceType = QStringLiteral("PDFFile");
    r.textFileName = pdfPath;
    r.print();
    if (const QString fault = qpdfCheck(pdfPath); !fault.isEmpty())
        throw std::runtime_error(fault.toStdString());
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        throw std::runtime_error("pdftotext failed");
    const QString all = QString::fromUtf8(p.readAllStandardOutput());
    std::vector<QStringList> pages;
    // Pages are split on form feeds and blank lines are dropped. A chunk with no non-blank line,
    // such as the one after the final form feed, adds no page.
    for (const QString &page : all.split(u'\f')) {
        QStringList lines;
        for (const QString &l : page.split(u'\n'))
            if (!l.trimmed().isEmpty())
                lines << squeeze(l);
        if (!lines.isEmpty())
            pages.push_back(lines);
    }
    return pages;
}

db::Variant txt(const char *s) { return db::Variant::fromUString(QString::fromUtf8(s)); }
db::Variant num(double v) { return db::Variant::fromDouble(v); }

}  // namespace reporttest
