// The report viewer; see ReportViewer.h.
#include "platform/report/ReportViewer.h"

#include "platform/report/PagePainter.h"
#include "platform/report/PrintDialogSeam.h"
#include "platform/report/PrinterDevice.h"
#include "platform/report/ProductionCancelled.h"
#include "platform/report/ProductionObserver.h"
#include "platform/report/Report.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <climits>
#include <cmath>
#include <tuple>

namespace report {

class ReportViewer::PageWidget : public QWidget {
public:
    explicit PageWidget(ReportViewer *viewer) : QWidget(viewer), viewer_(viewer) {}
    QColor pageColor = Qt::white;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const int dead = viewer_->deadSpace();
        const double scale = viewer_->pixelsPerMm();
        // Until the first page arrives pageNo_ is 0, so only the viewport background shows.
        if (viewer_->pageNo_ < 1 || !viewer_->store_->resources())
            return;
        const PageSetup &setup = viewer_->store_->resources()->page;
        // The paper sits one dead space in from the corner; an A4 width of 210 mm at 4 px/mm is
        // 840 px.
        const QRectF paper(dead, dead, setup.width * scale, setup.height * scale);
        // The translucent shadow is drawn first, so the paper covers all of it but a 3 px strip.
        p.fillRect(paper.translated(3, 3), QColor(0, 0, 0, 80));
        p.fillRect(paper, pageColor);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.translate(dead, dead);
        // After this, kUnitsPerMm page units land one millimetre, that is scale pixels, from the
        // paper's corner.
        p.scale(scale / kUnitsPerMm, scale / kUnitsPerMm);
        PagePainter::paint(p, viewer_->store_->page(viewer_->pageNo_), *viewer_->store_->resources());
        if (viewer_->match_.page == viewer_->pageNo_) {
            // A marker pen over the match: the text stays readable.
            const QRectF box = viewer_->matchRect();
            p.setCompositionMode(QPainter::CompositionMode_Multiply);
            // matchRect() is in millimetres, while the painter now counts page units.
            p.fillRect(QRectF(box.topLeft() * kUnitsPerMm, box.size() * kUnitsPerMm), QColor(255, 220, 0));
        }
    }

private:
    ReportViewer *viewer_;
};

// The viewer's observer of its own production.  It lives in generate()'s
// frame and reaches the viewer through a guarded pointer: events processed
// between pages may delete the viewer, which then cancels the production.
class ReportViewer::Progress : public ProductionObserver {
public:
    Progress(ReportViewer *viewer, ProductionObserver *caller) : viewer_(viewer), caller_(caller) {}

    void pageFinished(int pagesDone) override
    {
        // The viewer first, then the caller's observer; the guarded pointer is null once the
        // viewer is deleted.
        if (viewer_)
            viewer_->pageArrived(pagesDone);
        if (caller_)
            caller_->pageFinished(pagesDone);
    }
    bool cancelRequested() const override
    {
        // A deleted viewer counts as a cancel, so the production never writes for a viewer that is
        // gone.
        return !viewer_ || viewer_->cancelRequested_ || (caller_ && caller_->cancelRequested());
    }

private:
    QPointer<ReportViewer> viewer_;
    ProductionObserver *caller_;
};

ReportViewer::ReportViewer(QWidget *parent)
    : QScrollArea(parent), store_(std::make_shared<PageStore>()), pageWidget_(new PageWidget(this))
{
    setWidget(pageWidget_);
    // The page widget keeps the size updateGeometryForZoom() gives it instead of following the
    // viewport.
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
    setBackgroundColor(palette().color(QPalette::Dark));
    updateGeometryForZoom();
}

ReportViewer::~ReportViewer()
{
    // Detach only if the report still points here, so a viewer attached later is not unhooked.
    if (report_ && report_->viewer() == this)
        report_->attachViewer(nullptr);
}

void ReportViewer::setReport(Report *report)
{
    if (report_ && report_->viewer() == this)
        report_->attachViewer(nullptr);
    report_ = report;
    if (report_)
        report_->attachViewer(this);
}

void ReportViewer::generate(ProductionObserver *observer)
{
    // Guards against re-entry from the events processed between pages or inside the print dialog.
    if (!report_ || generating_ || printing_)
        return;
    // Events processed during produce() may delete this viewer; self turns null then.
    const QPointer<ReportViewer> self(this);
    generating_ = true;
    cancelRequested_ = false;
    printWhenGenerated_ = false;
    pendingPage_ = 0;
    pageNo_ = 0;
    // A fresh store per production; the local copy keeps the pages being written alive should the
    // viewer be deleted.
    store_ = std::make_shared<PageStore>();
    const std::shared_ptr<PageStore> store = store_;
    match_ = TextMatch{};
    outlineSeen_ = 0;
    emit outlineChanged();
    // An invalid timer makes the first page process events at once.
    sinceEvents_.invalidate();
    pageWidget_->update();
    setStatus(QStringLiteral("Gerando o relatório..."));
    Progress progress(this, observer);
    try {
        report_->produce(*store, &progress);
    } catch (...) {
        // Half a report is not shown as if it were the report.
        if (self) {
            generating_ = false;
            cancelRequested_ = false;
            printWhenGenerated_ = false;
            pendingPage_ = 0;
            pageNo_ = 0;
            store_ = std::make_shared<PageStore>();
            outlineSeen_ = 0;
            emit outlineChanged();
            updateGeometryForZoom();
            setStatus(QString());
        }
        throw;
    }
    generating_ = false;
    updateGeometryForZoom();
    // A page asked for during the production wins: lastPage() left INT_MAX there, which gotoPage
    // clamps to the last page, e.g. 12 of 12. Otherwise the shown page, at least 1.
    const int target = pendingPage_ ? pendingPage_ : std::max(pageNo_, 1);
    gotoPage(target);
    // A print() asked for during the production runs now that every page exists.
    if (printWhenGenerated_) {
        printWhenGenerated_ = false;
        print();
    }
}

void ReportViewer::cancel()
{
    // Progress::cancelRequested reads this at the next page boundary; the production then throws
    // ProductionCancelled.
    if (generating_)
        cancelRequested_ = true;
}

void ReportViewer::pageArrived(int pagesDone)
{
    // The first page brings the report's resources, and with them its paper size.
    if (pagesDone == 1)
        updateGeometryForZoom();  // the report's paper may differ from the last one shown
    // outlineChanged fires only when new entries arrived, not on every page.
    if (store_->outline().size() != outlineSeen_) {
        outlineSeen_ = store_->outline().size();
        emit outlineChanged();
    }
    // A pending page is shown as soon as it is laid out; with nothing shown yet, page 1 is.
    if (pendingPage_ && pendingPage_ <= pagesDone) {
        const int page = pendingPage_;
        pendingPage_ = 0;
        showPage(page);
    } else if (pageNo_ == 0) {
        showPage(1);
    }
    // The first page is shown at once; after that, events wait for the
    // interval to pass, so a fast production is not slowed down by them.
    if (pagesDone > 1 && sinceEvents_.isValid() && sinceEvents_.elapsed() < kEventIntervalMs)
        return;
    setStatus(QStringLiteral("Gerando página %1...").arg(pagesDone));
    const QPointer<ReportViewer> self(this);
    // processEvents may delete the viewer; the timer restarts only if it still exists.
    QCoreApplication::processEvents();
    if (self)
        sinceEvents_.start();
}

void ReportViewer::gotoPage(int page)
{
    // While generating, a page not laid out yet is remembered rather than clamped.
    if (generating_ && page > store_->pageCount()) {
        pendingPage_ = page;
        return;
    }
    pendingPage_ = 0;
    if (store_->pageCount() == 0)
        return;
    // Page 0 shows page 1; page 15 of 12 shows page 12.
    showPage(std::clamp(page, 1, store_->pageCount()));
}

// INT_MAX becomes the pending page, resolved to the real last page when generate() ends.
void ReportViewer::lastPage() { gotoPage(generating_ ? INT_MAX : pageCount()); }

void ReportViewer::showPage(int page)
{
    // Always repaint, but pageChanged only fires when the number moved.
    const bool changed = page != pageNo_;
    pageNo_ = page;
    pageWidget_->update();
    // While generating, the status counts the pages laid out.
    if (!generating_)
        setStatus(QStringLiteral("Página %1 de %2").arg(pageNo_).arg(store_->pageCount()));
    if (changed)
        emit pageChanged();
}

double ReportViewer::pixelsPerMm() const
{
    // The produced document's paper, else the report's, else a default setup.
    const PageSetup setup = store_->resources() ? store_->resources()->page
                            : report_          ? report_->page
                                               : PageSetup{};
    // The viewport as it is without scroll bars: a fitted page must not
    // depend on whether a bar happens to be shown at this moment.
    const QSize full = maximumViewportSize();
    // At least 50 px, so a tiny window never yields a zero or negative scale.
    const double availW = std::max(50, full.width() - 2 * deadSpace_);
    const double availH = std::max(50, full.height() - 2 * deadSpace_);
    switch (zoom_) {
    case ZoomSetting::PageWidth: {
        // E.g. 210 mm in 840 px is 4 px/mm; a 297 mm page is then 1188 px tall plus both dead
        // spaces.
        const double scale = availW / setup.width;
        if (setup.height * scale + 2 * deadSpace_ <= full.height())
            return scale;
        // Taller than the window: the vertical bar takes its share.
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
        // The vertical bar will show, so its width comes off the available width.
        return std::max(50.0, availW - bar) / setup.width;
    }
    case ZoomSetting::WholePage:
        // The smaller ratio, so both width and height fit.
        return std::min(availW / setup.width, availH / setup.height);
    case ZoomSetting::Percentage:
        break;
    }
    // 100% at 96 dpi is 96 / 25.4, about 3.78 px per millimetre.
    return percentage_ / 100.0 * logicalDpiX() / 25.4;
}

void ReportViewer::setZoomSetting(ZoomSetting z)
{
    zoom_ = z;
    updateGeometryForZoom();
}

void ReportViewer::setZoomPercentage(int percent)
{
    // Kept at 1% or more.
    percentage_ = std::max(1, percent);
    zoom_ = ZoomSetting::Percentage;
    updateGeometryForZoom();
}

void ReportViewer::setDeadSpace(int pixels)
{
    deadSpace_ = std::max(0, pixels);
    updateGeometryForZoom();
}

void ReportViewer::setPageColor(const QColor &c)
{
    pageWidget_->pageColor = c;
    pageWidget_->update();
}

void ReportViewer::setBackgroundColor(const QColor &c)
{
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Window, c);
    viewport()->setPalette(pal);
    viewport()->setAutoFillBackground(true);
    // The page widget stays transparent, so the dead space around the paper shows the viewport's
    // colour.
    pageWidget_->setAutoFillBackground(false);
}

void ReportViewer::updateGeometryForZoom()
{
    const PageSetup setup = store_->resources() ? store_->resources()->page
                            : report_          ? report_->page
                                               : PageSetup{};
    const double scale = pixelsPerMm();
    // The width is rounded down and the height up; the dead space adds on both sides.
    pageWidget_->resize(int(std::floor(setup.width * scale)) + 2 * deadSpace_,
                        int(std::ceil(setup.height * scale)) + 2 * deadSpace_);
    pageWidget_->update();
}

void ReportViewer::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // A percentage scale does not depend on the window size.
    if (zoom_ != ZoomSetting::Percentage)
        updateGeometryForZoom();
}

void ReportViewer::setStatus(const QString &s)
{
    // statusChanged fires only on a real change.
    if (s == status_)
        return;
    status_ = s;
    emit statusChanged();
}

void ReportViewer::print()
{
    if (generating_) {
        printWhenGenerated_ = true;
        return;
    }
    // The print dialog runs its own event loop: a second click there must
    // not start a second print run.
    if (printing_ || store_->pageCount() == 0 || !store_->resources())
        return;
    printing_ = true;
    // Clears printing_ on every way out: a cancelled dialog, the end, or an exception.
    struct Done {
        bool &flag;
        ~Done() { flag = false; }
    } done{printing_};
    QPrinter printer(QPrinter::HighResolution);
    PrinterDevice::preparePrinter(printer, store_->resources()->page);
    // Without a report the dialog is shown. The real page count limits its range to 1..pageCount.
    if ((!report_ || report_->showPrintDialog) && !PrintDialogSeam::exec(printer, store_->pageCount(), this))
        return;
    PrinterDevice device(printer);
    device.begin(store_->resources());
    // PrinterDevice drops the pages outside the chosen range itself.
    for (int i = 1; i <= store_->pageCount(); ++i) {
        setStatus(QStringLiteral("Imprimindo página %1").arg(i));
        device.addPage(store_->page(i));
    }
    device.end();
    setStatus(QStringLiteral("Página %1 de %2").arg(pageNo_).arg(store_->pageCount()));
}

}  // namespace report

namespace report {

void ReportViewer::showPosition(int page, double yMm)
{
    gotoPage(page);
    // gotoPage may leave the page pending or clamp it; scroll only when that page is shown.
    if (pageNo_ != page)
        return;
    // Millimetres from the paper's top become pixels, plus the dead space above the paper.
    verticalScrollBar()->setValue(int(std::lround(deadSpace_ + yMm * pixelsPerMm())));
}

std::vector<ReportViewer::TextMatch> ReportViewer::matchesOn(int page, const QString &text)
{
    const Page &p = store_->page(page);
    std::vector<int> texts;
    for (size_t i = 0; i < p.items.size(); ++i)
        if (p.items[i].kind == DrawItem::Kind::Text && !p.items[i].text.isEmpty())
            texts.push_back(int(i));
    // Reading order: lines top down (baselines a tenth of a millimetre
    // apart are one line), each from the left.
    std::stable_sort(texts.begin(), texts.end(), [&](int a, int b) {
        const DrawItem &x = p.items[size_t(a)], &y = p.items[size_t(b)];
        // E.g. baselines at 50.02 and 50.04 mm both round to 500 and are then ordered by x.
        const long lx = std::lround(x.y * 10), ly = std::lround(y.y * 10);
        return lx != ly ? lx < ly : x.x < y.x;
    });
    std::vector<TextMatch> out;
    for (size_t order = 0; order < texts.size(); ++order) {
        const QString &t = p.items[size_t(texts[order])].text;
        // Searching again from at + 1 finds overlaps: "aa" in "aaa" matches at 0 and at 1.
        for (qsizetype at = t.indexOf(text, 0, Qt::CaseInsensitive); at >= 0;
             at = t.indexOf(text, at + 1, Qt::CaseInsensitive))
            out.push_back({page, texts[order], int(order), int(at), int(text.size())});
    }
    return out;
}

bool ReportViewer::find(const QString &text, bool backward)
{
    const int pages = store_->pageCount();
    // Matches compare by page, then reading order, then character position.
    const auto key = [](const TextMatch &m) { return std::tuple(m.page, m.order, m.start); };
    if (!text.isEmpty() && pages > 0) {
        // The current match is the cursor only while its page is shown; otherwise the shown page's
        // top or bottom is.
        const bool fromMatch = match_.page != 0 && match_.page == pageNo_;
        const int first = fromMatch ? match_.page : std::clamp(pageNo_, 1, pages);
        const auto cursor = fromMatch ? key(match_)
                            : backward ? std::tuple(first, INT_MAX, INT_MAX)
                                       : std::tuple(first, -1, -1);
        // Every page once from the first, then the first again for what
        // lies before the cursor on it.
        for (int k = 0; k <= pages; ++k) {
            // The added pages makes a negative remainder positive: 3 pages from page 1 backward
            // gives 1, 3, 2, 1.
            const int page = backward ? ((first - 1 - k) % pages + pages) % pages + 1 : (first - 1 + k) % pages + 1;
            std::vector<TextMatch> found = matchesOn(page, text);
            if (backward)
                std::reverse(found.begin(), found.end());
            for (const TextMatch &m : found) {
                // On the first round only matches past the cursor count; the last round revisits
                // the page without this filter.
                if (k == 0 && !(backward ? key(m) < cursor : cursor < key(m)))
                    continue;
                match_ = m;
                gotoPage(m.page);
                pageWidget_->update();
                const QRectF box = matchRect();
                const double scale = pixelsPerMm();
                // Centres on the match in page-widget pixels, with a 40 px margin on every side.
                ensureVisible(int(deadSpace_ + box.center().x() * scale), int(deadSpace_ + box.center().y() * scale),
                              int(box.width() * scale / 2) + 40, int(box.height() * scale / 2) + 40);
                return true;
            }
        }
    }
    // Not found clears the match and its highlight.
    match_ = TextMatch{};
    pageWidget_->update();
    if (!text.isEmpty())
        setStatus(QStringLiteral("Texto não encontrado: \"%1\"").arg(text));
    return false;
}

QRectF ReportViewer::matchRect()
{
    // A match from an earlier production may point past the current pages.
    if (match_.page == 0 || match_.page > store_->pageCount() || !store_->resources())
        return QRectF();
    const DrawItem &it = store_->page(match_.page).items.at(size_t(match_.item));
    const DocumentResources &res = *store_->resources();
    // The box starts at the width of the text before the match and rises from the baseline by the
    // font's ascent.
    const double left = it.x + res.textWidth(it.font, it.text.left(match_.start));
    const double width = res.textWidth(it.font, it.text.mid(match_.start, match_.length));
    return QRectF(left, it.y - res.ascent(it.font), width, res.lineHeight(it.font));
}

}  // namespace report
