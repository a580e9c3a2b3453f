// Helpers of the report engine tests: a sink that keeps every page's display
// list, the text a PDF reader extracts from a report, and row building.
#pragma once

#include "platform/report/PageSink.h"
#include "platform/report/Report.h"

#include <QStringList>

#include <vector>

namespace reporttest {

class PageCollector : public report::PageSink {
public:
    void begin(std::shared_ptr<report::DocumentResources> r) override { resources = std::move(r); }
    void addPage(const report::Page &p) override { pages.push_back(p); }
    void end() override {}

    // Texts of one page in display order.
    QStringList texts(int page) const;
    // The first text item equal to text: its page (1-based) and baseline y
    // in mm; page 0 when absent.
    struct Where {
        int page = 0;
        double x = 0, y = 0;
    };
    Where find(const QString &text) const;

    std::shared_ptr<report::DocumentResources> resources;
    std::vector<report::Page> pages;
};

// Writes the report to a PDF and returns `pdftotext -layout` of it, one
// entry per page, each page's lines with surrounding blanks squeezed to one.
// Throws when the file is not a clean PDF (qpdfCheck).
std::vector<QStringList> pdfPages(report::Report &r, const QString &pdfPath);

// A program's exit code and standard output; exit code -1 when it could not
// run.
struct ToolRun {
    int exitCode = -1;
    QString out;
};
ToolRun runTool(const QString &program, const QStringList &args);
// `qpdf --check` of the file: empty when the file is clean, qpdf's report
// otherwise (warnings count as faults).
QString qpdfCheck(const QString &pdfPath);
QString squeeze(const QString &line);

db::Variant txt(const char *s);
db::Variant num(double v);

}  // namespace reporttest
