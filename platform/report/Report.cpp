// Report look-ups and device dispatch; see Report.h.
#include "platform/report/Report.h"

#include "platform/report/PageBuilder.h"
#include "platform/report/PdfDevice.h"
#include "platform/report/PrintDialogSeam.h"
#include "platform/report/PrinterDevice.h"
#include "platform/report/ReportViewer.h"

#include <QPrinter>

#include <stdexcept>

namespace report {

Group &Report::addGroup(Group g)
{
    groups.push_back(std::move(g));
    // The reference points into groups, so a later addGroup may move that vector and leave it
    // dangling.
    return groups.back();
}

Report &Report::onBeforePrint(std::function<void(Report &)> handler)
{
    beforePrint_ = std::move(handler);
    return *this;
}

void Report::fireBeforePrint()
{
    if (beforePrint_)
        beforePrint_(*this);
}

std::vector<Band *> Report::bands()
{
    // This order is the order of every look-up, so a name used twice resolves to the first band
    // listed here.
    std::vector<Band *> out{&title, &pageHeader, &detail, &summary, &pageFooter};
    for (Group &g : groups) {
        out.push_back(&g.header);
        out.push_back(&g.footer);
    }
    return out;
}

Element *Report::element(const QString &name)
{
    for (Band *b : bands()) {
        // Each band's own elements come before its sub-reports, and those before the next band: a
        // name in a title sub-report wins over the same name in the detail band.
        if (Element *e = b->element(name))
            return e;
        for (Element &e : b->elements())
            if (e.subReport())
                if (Element *found = e.subReport()->element(name))
                    return found;
    }
    return nullptr;
}

Band *Report::band(const QString &name)
{
    for (Band *b : bands()) {
        // An unnamed band never matches, not even a search for an empty name.
        if (!b->name().isEmpty() && b->name().compare(name, Qt::CaseInsensitive) == 0)
            return b;
        for (Element &e : b->elements())
            if (e.subReport())
                if (Band *found = e.subReport()->band(name))
                    return found;
    }
    return nullptr;
}

Group *Report::group(const QString &name)
{
    // All groups of this report are searched before any sub-report.
    for (Group &g : groups)
        if (g.name.compare(name, Qt::CaseInsensitive) == 0)
            return &g;
    for (Band *b : bands())
        for (Element &e : b->elements())
            if (e.subReport())
                if (Group *found = e.subReport()->group(name))
                    return found;
    return nullptr;
}

int Report::produce(PageSink &sink, ProductionObserver *observer)
{
    PageBuilder builder(*this, sink, observer);
    // Stored only when the run returns; a cancel or failure throws past this line and keeps the
    // previous count.
    pageCount_ = builder.run();
    return pageCount_;
}

void Report::print(ProductionObserver *observer)
{
    if (deviceType.compare(QLatin1String("PDFFile"), Qt::CaseInsensitive) == 0) {
        if (textFileName.isEmpty())
            throw std::runtime_error("No file name for the PDF of report " + name_.toStdString());
        PdfDevice device(textFileName);
        produce(device, observer);
    } else if (deviceType.compare(QLatin1String("Printer"), Qt::CaseInsensitive) == 0) {
        QPrinter printer(QPrinter::HighResolution);
        PrinterDevice::preparePrinter(printer, page);
        // A page count of 0 lets the dialog accept pages 1 to 9999, since nothing is produced yet.
        // Cancelling the dialog returns quietly, with no exception and no production.
        if (showPrintDialog && !PrintDialogSeam::exec(printer, 0, nullptr))
            return;
        PrinterDevice device(printer);
        produce(device, observer);
    } else if (deviceType.compare(QLatin1String("Screen"), Qt::CaseInsensitive) == 0) {
        if (!viewer_)
            throw std::logic_error("Report " + name_.toStdString() + " has no viewer for the Screen device");
        // The viewer produces into its own page store; it does nothing while it is already
        // generating or printing.
        viewer_->generate(observer);
    } else {
        throw std::invalid_argument("Unknown report device " + deviceType.toStdString());
    }
}

}  // namespace report
