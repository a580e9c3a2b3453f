// The "Screen" device: a scroll area that shows one page of the attached
// report at a time, with page navigation, zoom (page width, whole page or a
// percentage of the real size), a status text and printing of the shown
// pages.  The report's pages are produced once by generate() into a spool
// file (PageStore); turning pages reads one page back.
//
// generate() shows the first page as soon as it is laid out and lays out
// the rest while the window stays alive: at page boundaries, at most every
// kEventIntervalMs, it processes pending events, so the viewer paints and
// the user can turn pages, zoom, print or close.  Whatever those events do
// is safe while a production runs:
// - turning to a page not laid out yet goes there when it arrives, and
//   lastPage() goes to the last page once the production ends;
// - print() waits for the production to end and prints the whole report;
// - a second generate() does nothing;
// - cancel() stops the production at the next page boundary;
// - deleting the viewer stops it too, and nothing of the viewer is touched
//   afterwards; a window should still not delete it under a production
//   (its own handler is on the stack: close it once generate() returned).
//
// The viewer also finds text in the pages laid out (find(): the page turned
// to the match, the match scrolled into view and highlighted) and lists
// the outline entries of the groups marked for the outline, which
// showPosition() turns to.
#pragma once

#include "platform/report/PageStore.h"

#include <QColor>
#include <QElapsedTimer>
#include <QScrollArea>

#include <memory>

namespace report {

class ProductionObserver;
class Report;

class ReportViewer : public QScrollArea {
    Q_OBJECT
public:
    enum class ZoomSetting { PageWidth, WholePage, Percentage };

    explicit ReportViewer(QWidget *parent = nullptr);
    ~ReportViewer() override;

    // Does not take ownership; the report's "Screen" device becomes this.
    void setReport(Report *report);
    Report *report() const { return report_; }

    // Least time between two rounds of event processing while generating,
    // in milliseconds: often enough to feel live, rare enough to cost little.
    static constexpr int kEventIntervalMs = 50;

    // Produces the report's pages into the viewer, showing the first one as
    // soon as it is laid out (see the file comment).  The status reads
    // "Gerando página N..." with the pages laid out so far, then
    // "Página N de M".  The observer (may be null, not owned) is told of
    // every page after the viewer, and may cancel as well.  A cancel ends
    // with ProductionCancelled, a failure with its own exception; either
    // way the viewer is left empty.  Does nothing when there is no report
    // or when a production or printing is already running.
    void generate(ProductionObserver *observer = nullptr);
    bool isGenerating() const { return generating_; }
    // Asks the running production to stop at the next page boundary;
    // nothing when none runs.
    void cancel();

    // Pages laid out so far (all of them once generate() has returned).
    int pageCount() const { return store_->pageCount(); }
    int absolutePageNo() const { return pageNo_; }

    // A page outside 1..pageCount() shows the nearest page; while
    // generating, a page beyond those laid out is shown when it arrives.
    void gotoPage(int page);
    void firstPage() { gotoPage(1); }
    void priorPage() { gotoPage(pageNo_ - 1); }
    void nextPage() { gotoPage(pageNo_ + 1); }
    void lastPage();

    ZoomSetting zoomSetting() const { return zoom_; }
    void setZoomSetting(ZoomSetting z);
    int zoomPercentage() const { return percentage_; }
    // Also switches the zoom setting to Percentage.
    void setZoomPercentage(int percent);
    // Screen pixels per millimetre at the current zoom.
    double pixelsPerMm() const;

    int deadSpace() const { return deadSpace_; }
    void setDeadSpace(int pixels);
    void setPageColor(const QColor &c);
    void setBackgroundColor(const QColor &c);

    QString status() const { return status_; }

    // Prints the generated pages on the "Printer" device, through the
    // print dialog unless the report switched it off.  While generating,
    // printing waits for the production to end (and is dropped if it does
    // not finish).
    void print();

    PageStore &pages() { return *store_; }

    // The outline entries of the pages laid out so far, in page order;
    // outlineChanged() tells of every change (a new production empties it).
    const std::vector<PageStore::Entry> &outline() const { return store_->outline(); }
    // Shows the page scrolled so that yMm (millimetres from the paper's
    // top) is at the top of the window.
    void showPosition(int page, double yMm);

    // One occurrence of a searched text: a text item of a page and the
    // characters of it that match.
    struct TextMatch {
        int page = 0;   // 0: none
        int item = -1;  // index in the page's items
        int order = 0;  // the item's place in reading order (top down, left to right)
        int start = 0;
        int length = 0;
    };
    // Finds the text, case ignored, in the pages laid out: the next
    // occurrence after the current match (the previous one, backwards), or
    // from the top (bottom) of the shown page when the match is not on it;
    // after the last page the search goes on from the first.  Turns to the
    // match, scrolls it into view and highlights it.  Returns false, with
    // the status "Texto não encontrado: ..." and no highlight, when the
    // text is nowhere.  A text within one printed item matches; one that
    // runs over two items (a caption and its value) does not.
    bool find(const QString &text, bool backward = false);
    const TextMatch &match() const { return match_; }
    // The match's box on its page, in millimetres from the paper's top
    // left corner; empty without a match.
    QRectF matchRect();

signals:
    void pageChanged();
    void statusChanged();
    void outlineChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    class PageWidget;
    class Progress;
    void pageArrived(int pagesDone);
    void showPage(int page);
    void setStatus(const QString &s);
    void updateGeometryForZoom();
    std::vector<TextMatch> matchesOn(int page, const QString &text);

    Report *report_ = nullptr;
    // Shared with a running generate(), which keeps the pages it writes
    // alive should the viewer go away under it.
    std::shared_ptr<PageStore> store_;
    PageWidget *pageWidget_;
    int pageNo_ = 0;
    bool generating_ = false;
    bool cancelRequested_ = false;
    bool printing_ = false;
    bool printWhenGenerated_ = false;
    int pendingPage_ = 0;  // asked for while generating, not laid out yet
    QElapsedTimer sinceEvents_;
    ZoomSetting zoom_ = ZoomSetting::PageWidth;
    int percentage_ = 100;
    int deadSpace_ = 30;
    QString status_;
    size_t outlineSeen_ = 0;  // entries told of by outlineChanged()
    TextMatch match_;
};

}  // namespace report
