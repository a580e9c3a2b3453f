// Lays a report out into pages: walks the pipeline's rows, detects group
// breaks, fires the before-print events, turns each band into positioned
// display items and hands finished pages to a sink one at a time, so a
// production holds one page in memory whatever its length.
//
// Sub-reports flow inside their band: the part of the band above the
// sub-report prints first, then the sub-report's own bands (breaking pages
// as needed), then the elements that shift relative to it.  Groups and
// sub-reports that keep together are collected first and start on a new
// page when they do not fit in the rest of the current one.
#pragma once

#include "platform/report/DocumentResources.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"

#include <QDateTime>

#include <memory>
#include <vector>

namespace report {

class PageSink;
class ProductionObserver;

class PageBuilder {
public:
    // The observer (may be null, not owned) hears of every finished page
    // and may cancel at a page boundary (ProductionObserver.h).
    PageBuilder(Report &report, PageSink &sink, ProductionObserver *observer = nullptr);
    // Returns the number of pages produced; throws ProductionCancelled
    // when the observer cancels.
    int run();

private:
    enum class RowSource { Current, Previous };
    struct PendingNumber {
        size_t item;
        Align align;
        double boxX, boxW;
    };
    struct BandImage {
        double height = 0;
        std::vector<DrawItem> items;  // x from the band's left, y from its top
        std::vector<PendingNumber> pageNumbers;
    };

    void runBody(Report &r, double xOffset);
    // `rendered`, when given, receives the band as placed (bands without a
    // sub-report only).
    void printBand(Report &r, Band &b, RowSource src, double xOffset, BandImage *rendered = nullptr);
    BandImage render(Report &r, const std::vector<const Element *> &elements, double height,
                     double yShift, RowSource src, double xOffset);
    void renderText(BandImage &img, const Element &e, const QString &text, double x, double y,
                    double &usedHeight);
    QString textOf(Report &r, const Element &e, RowSource src) const;

    void place(BandImage img);
    void append(BandImage &img, double top);
    void beginKeepTogether(const void *owner);
    void endKeepTogether(const void *owner);
    void ensurePage();
    void finishPage();
    double bodyBottom() const;

    Report &report_;
    PageSink &sink_;
    ProductionObserver *observer_;
    std::shared_ptr<DocumentResources> res_;
    QDateTime printTime_;
    Page page_;
    bool pageOpen_ = false;
    int pageCount_ = 0;
    double y_ = 0;        // next free position on the page (mm from paper top)
    double bodyTop_ = 0;  // first position below the page header
    const void *keepOwner_ = nullptr;
    std::vector<BandImage> kept_;
    double keptHeight_ = 0;
    // Headers of the open groups that print again on every new page.
    std::vector<std::pair<const Group *, BandImage>> reprinted_;
};

}  // namespace report
