// The "Printer" device: paints pages on a QPrinter the caller has set up
// (usually through the print dialog), skipping pages outside the printer's
// page range.  Does not take ownership of the printer.
#pragma once

#include "platform/report/PageSink.h"

#include <QPainter>

class QPrinter;

namespace report {

class PrinterDevice : public PageSink {
public:
    explicit PrinterDevice(QPrinter &printer) : printer_(printer) {}
    ~PrinterDevice() override;

    // Paper size and orientation of the report, before the dialog shows.
    static void preparePrinter(QPrinter &printer, const PageSetup &page);

    void begin(std::shared_ptr<DocumentResources> resources) override;
    void addPage(const Page &page) override;
    void end() override;
    int printedPages() const { return printed_; }

private:
    QPrinter &printer_;
    QPainter painter_;
    std::shared_ptr<DocumentResources> resources_;
    int printed_ = 0;
};

}  // namespace report
