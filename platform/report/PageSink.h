// Where a production's pages go: the PDF writer and the printer paint each
// page as it comes and forget it; the page store keeps it for the viewer.
// A production that fails or is cancelled stops after some addPage and
// never calls end(): a sink that writes a file commits it in end() only.
#pragma once

#include "platform/report/DocumentResources.h"
#include "platform/report/Page.h"

#include <memory>

namespace report {

class PageSink {
public:
    virtual ~PageSink() = default;
    // Resources grow while pages are laid out; every font and picture a
    // page refers to is in them by the time the page arrives.
    virtual void begin(std::shared_ptr<DocumentResources> resources) = 0;
    virtual void addPage(const Page &page) = 0;
    virtual void end() = 0;
};

}  // namespace report
