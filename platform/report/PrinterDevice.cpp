// Printer output; see PrinterDevice.h.
#include "platform/report/PrinterDevice.h"

#include "platform/report/PageLayoutFor.h"
#include "platform/report/PagePainter.h"

#include <QPrinter>

#include <stdexcept>

namespace report {

PrinterDevice::~PrinterDevice()
{
    // Also ended here, because a cancelled production gives the sink no end(); leaving the scope
    // then still closes the print job.
    if (painter_.isActive())
        painter_.end();
}

void PrinterDevice::preparePrinter(QPrinter &printer, const PageSetup &page)
{
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutFor(page));
}

void PrinterDevice::begin(std::shared_ptr<DocumentResources> resources)
{
    resources_ = std::move(resources);
    printed_ = 0;
}

void PrinterDevice::addPage(const Page &page)
{
    // The range chosen in the print dialog, 0 when none was chosen. With 3 to 5, pages 2 and 6 are
    // skipped; with 3 to 0, every page from 3 on prints.
    const int from = printer_.fromPage();
    const int to = printer_.toPage();
    if (from > 0 && (page.number < from || (to > 0 && page.number > to)))
        return;
    // The painter starts on the first page inside the range, so newPage() only separates printed
    // pages and no blank sheet comes first.
    if (!painter_.isActive()) {
        printer_.setFullPage(true);
        if (!painter_.begin(&printer_))
            throw std::runtime_error("Cannot start printing");
    } else {
        printer_.newPage();
    }
    painter_.save();
    // Page units are 1/720 inch here: at 1200 dpi one unit is about 1.67 device pixels. save() and
    // restore() keep the scale from compounding over pages.
    painter_.scale(printer_.resolution() / 720.0, printer_.resolution() / 720.0);
    PagePainter::paint(painter_, page, *resources_);
    painter_.restore();
    ++printed_;
}

void PrinterDevice::end()
{
    if (painter_.isActive())
        painter_.end();
}

}  // namespace report
