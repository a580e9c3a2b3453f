// PDF output; see PdfDevice.h.
#include "platform/report/PdfDevice.h"

#include "platform/report/PageLayoutFor.h"
#include "platform/report/PagePainter.h"

#include <QPdfWriter>

#include <stdexcept>

namespace report {

PdfDevice::PdfDevice(const QString &fileName) : fileName_(fileName) {}

PdfDevice::~PdfDevice()
{
    if (painter_.isActive())
        painter_.end();
}

void PdfDevice::begin(std::shared_ptr<DocumentResources> resources)
{
    resources_ = std::move(resources);
    writer_ = std::make_unique<QPdfWriter>(fileName_);
    writer_->setCreator(QStringLiteral("Demonstrativo de Resultado de Vendas"));
    // Device pixels of 1/720 inch are the painting units of PagePainter.
    writer_->setResolution(720);
    writer_->setPageLayout(pageLayoutFor(resources_->page));
    if (!painter_.begin(writer_.get()))
        throw std::runtime_error("Cannot write the PDF file " + fileName_.toStdString());
    first_ = true;
}

void PdfDevice::addPage(const Page &page)
{
    if (!first_)
        writer_->newPage();
    first_ = false;
    PagePainter::paint(painter_, page, *resources_);
}

void PdfDevice::end()
{
    painter_.end();
    writer_.reset();
}

}  // namespace report
