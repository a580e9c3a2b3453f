// Keeps a production's pages for the viewer without keeping them in
// memory: each page's display list is written to a temporary spool file as
// it arrives and only its offset stays here, so a report of thousands of
// pages costs a few bytes per page and turning to any page reads one page.
#pragma once

#include "platform/report/PageSink.h"

#include <QTemporaryFile>

#include <memory>
#include <optional>
#include <vector>

namespace report {

class PageStore : public PageSink {
public:
    PageStore();
    ~PageStore() override;

    void begin(std::shared_ptr<DocumentResources> resources) override;
    void addPage(const Page &page) override;
    void end() override {}

    int pageCount() const { return int(offsets_.size()); }
    // 1-based; throws std::out_of_range outside 1..pageCount().
    const Page &page(int number);
    std::shared_ptr<DocumentResources> resources() const { return resources_; }

    // The outline entries of the pages stored so far, in page order (a few
    // per group start, kept in memory).
    struct Entry {
        int page;
        OutlineEntry entry;
    };
    const std::vector<Entry> &outline() const { return outline_; }

private:
    std::unique_ptr<QTemporaryFile> file_;
    std::vector<qint64> offsets_;
    std::vector<Entry> outline_;
    std::shared_ptr<DocumentResources> resources_;
    std::optional<Page> cached_;
};

}  // namespace report
