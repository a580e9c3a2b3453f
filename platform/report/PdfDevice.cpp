// PDF output; see PdfDevice.h.
#include "platform/report/PdfDevice.h"

#include "platform/report/PagePainter.h"
#include "platform/report/PdfWriter.h"

namespace report {

PdfDevice::PdfDevice(const QString &fileName) : fileName_(fileName) {}

PdfDevice::~PdfDevice() = default;

void PdfDevice::begin(std::shared_ptr<DocumentResources> resources)
{
    // A copy of the pointer is kept for painting, because the other one is moved into the writer.
    resources_ = resources;
    writer_ = std::make_unique<PdfWriter>(fileName_, std::move(resources));
}

void PdfDevice::addPage(const Page &page)
{
    writer_->beginPage();
    // The writer is itself a canvas, so the page reaches the PDF through the shared drawing
    // routine.
    PagePainter::paint(*writer_, page, *resources_);
    writer_->endPage(page.outline);
}

void PdfDevice::end()
{
    // finish() writes the closing objects and commits the file; reset then releases the writer.
    writer_->finish();
    writer_.reset();
}

}  // namespace report
