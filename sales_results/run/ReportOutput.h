// Where the report run sends the chosen report: the screen (the form's
// preview window), the printer (through the print dialog, printing to a
// file allowed) or a PDF file (the batch command).  The run hands the
// chosen report over; the output sets the report's device and whether it
// asks for the print dialog, whatever an earlier output left there, and
// produces it.
#pragma once

#include <QString>

class QWidget;

namespace report {
class ProductionObserver;
class Report;
}

namespace sales_results {

class ReportOutput {
public:
    virtual ~ReportOutput() = default;
    virtual void produce(report::Report &chosen) = 0;
};

// The "Screen" device: the preview window, modal, released afterwards
// (also when the preview ends with an error); printing from it shows the
// print dialog.
class PreviewOutput : public ReportOutput {
public:
    // owner: the window that owns the preview (the application's hidden
    // owner window when null).
    explicit PreviewOutput(QWidget *owner = nullptr) : owner_(owner) {}
    void produce(report::Report &chosen) override;

private:
    QWidget *owner_;
};

// The "Printer" device with its print dialog.
class PrinterOutput : public ReportOutput {
public:
    void produce(report::Report &chosen) override;
};

// The "PDFFile" device, writing to fileName; the file is replaced only by
// a whole report.  The observer, when given, sees every page laid out and
// may cancel (it is not owned).
class PdfFileOutput : public ReportOutput {
public:
    explicit PdfFileOutput(const QString &fileName, report::ProductionObserver *observer = nullptr)
        : fileName_(fileName), observer_(observer) {}
    void produce(report::Report &chosen) override;
    // Pages of the last production.
    int pages() const { return pages_; }

private:
    QString fileName_;
    report::ProductionObserver *observer_;
    int pages_ = 0;
};

}  // namespace sales_results
