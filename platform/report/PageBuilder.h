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
//
// A band taller than a page's body (a long memo) is cut across pages: the
// cut goes between text lines and pictures, rules and boxes are cut in two.
// Something that cannot be cut and is taller than a whole page's body is
// clipped at the bottom of the body, where a red rule marks the cut: no band
// is ever drawn over the page footer or off the paper.
//
// Groups marked for the outline add an entry to the page where their first
// band lands (Group::outline).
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
        std::vector<OutlineEntry> outline;  // y from the band's top
    };

    void runBody(Report &r, double xOffset);
    // `rendered`, when given, receives the band as placed (bands without a
    // sub-report only).
    // `outlined`, when given, is the group whose start this header is: its
    // outline entry goes with the next band placed.
    void printBand(Report &r, Band &b, RowSource src, double xOffset, BandImage *rendered = nullptr,
                   const Group *outlined = nullptr);
    void openOutline(Report &r, const Group &g, Band &header);
    void closeOutline(const Group &g);
    BandImage render(Report &r, const std::vector<const Element *> &elements, double height,
                     double yShift, RowSource src, double xOffset);
    void renderText(BandImage &img, const Element &e, const QString &text, double x, double y,
                    double &usedHeight);
    QString textOf(Report &r, const Element &e, RowSource src) const;

    void place(BandImage img);
    void placeImage(BandImage img);
    // The highest cut at or above `room` (mm from the band's top) that
    // crosses no text line, picture or check box; 0 when there is none.
    double safeCut(const BandImage &img, double room) const;
    // Leaves the part above the cut in img and returns the part below,
    // moved up to start at 0.  With clip, what cannot be cut is dropped (a
    // picture keeps its part above the cut) and a red rule marks the cut.
    BandImage cutBand(BandImage &img, double cut, bool clip);
    void itemExtent(const DrawItem &it, double &top, double &bottom) const;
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
    // Outlined groups open at this row, outermost first, and the entries
    // of groups that started but whose first band is not placed yet.
    std::vector<const Group *> outlineOpen_;
    std::vector<OutlineEntry> pendingOutline_;
};

}  // namespace report
