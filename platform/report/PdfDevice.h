// The "PDFFile" device: writes each page to a PDF file as soon as it is laid
// out (no dialog).  Fonts are embedded and the text stays extractable.  The
// pages go to a temporary file beside the target that end() renames over
// it; a production that fails or is cancelled never reaches end(), and
// destroying the device then removes the temporary file, so the target
// keeps what it had.
#pragma once

#include "platform/report/PageSink.h"

#include <QString>

#include <memory>

namespace report {

class PdfWriter;

class PdfDevice : public PageSink {
public:
    explicit PdfDevice(const QString &fileName);
    ~PdfDevice() override;

    void begin(std::shared_ptr<DocumentResources> resources) override;
    void addPage(const Page &page) override;
    void end() override;

private:
    QString fileName_;
    std::shared_ptr<DocumentResources> resources_;
    std::unique_ptr<PdfWriter> writer_;
};

}  // namespace report
