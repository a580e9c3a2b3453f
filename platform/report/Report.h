// A banded report: page setup, the bands (title, page header, detail,
// summary, page footer), nested groups with header and footer, and the
// pipeline whose rows it prints.  The layout is declared as data, so a
// report form builds it once and its handlers only change captions,
// visibility and variables between productions.
//
// Productions go to the device named by deviceType, as the report forms
// set it: "Screen" (the viewer the report is attached to), "Printer" (the
// print dialog first unless showPrintDialog is off) or "PDFFile"
// (textFileName, no dialog).
//
// A production may be watched and cancelled page by page through a
// ProductionObserver; a cancelled one ends with ProductionCancelled (see
// ProductionObserver.h), a failed one with the failure's exception.
#pragma once

#include "platform/report/Band.h"
#include "platform/report/Group.h"
#include "platform/report/PageSetup.h"

#include <QString>

#include <functional>
#include <vector>

namespace report {

class DataPipeline;
class PageSink;
class ProductionObserver;
class ReportViewer;

class Report {
public:
    explicit Report(const QString &name = QString()) : name_(name) {}

    const QString &name() const { return name_; }

    PageSetup page;
    Band title;
    Band pageHeader;
    Band detail;
    Band summary;
    Band pageFooter;
    std::vector<Group> groups;

    Group &addGroup(Group g);
    // Does not take ownership; null prints the bands once with no rows.
    void setPipeline(DataPipeline *p) { pipeline_ = p; }
    DataPipeline *pipeline() const { return pipeline_; }

    // Called once at the start of every production (and, for a sub-report,
    // every time it starts printing inside its band).
    Report &onBeforePrint(std::function<void(Report &)> handler);
    void fireBeforePrint();

    // Look-ups by name, into sub-reports too, without regard to case;
    // null when absent.
    Element *element(const QString &name);
    Band *band(const QString &name);
    Group *group(const QString &name);

    // What a PDF file records as its title and author; an empty author is
    // the user the program runs as.
    QString documentTitle;
    QString documentAuthor;

    QString deviceType = QStringLiteral("Screen");
    QString textFileName;
    bool showPrintDialog = true;

    // Sends the report to deviceType.  "Screen" needs an attached viewer.
    // The observer (may be null, not owned) is told of every page and may
    // cancel, on every device; "PDFFile" replaces textFileName only once
    // the whole report is written, so a failure or a cancel leaves the
    // file that was there.
    void print(ProductionObserver *observer = nullptr);
    // Lays every page out into the sink; returns the number of pages.
    // With an observer, see ProductionObserver.h: a cancel throws
    // ProductionCancelled after the last page the observer saw.
    int produce(PageSink &sink, ProductionObserver *observer = nullptr);

    void attachViewer(ReportViewer *viewer) { viewer_ = viewer; }
    ReportViewer *viewer() const { return viewer_; }
    // Pages of the last production.
    int pageCount() const { return pageCount_; }

    // Every band of this report (not of its sub-reports).
    std::vector<Band *> bands();

private:
    QString name_;
    DataPipeline *pipeline_ = nullptr;
    std::function<void(Report &)> beforePrint_;
    ReportViewer *viewer_ = nullptr;
    int pageCount_ = 0;
};

}  // namespace report
