// The "Screen" device: a scroll area that shows one page of the attached
// report at a time, with page navigation, zoom (page width, whole page or a
// percentage of the real size), a status text and printing of the shown
// pages.  The report's pages are produced once by generate() into a spool
// file (PageStore); turning pages reads one page back.
#pragma once

#include "platform/report/PageStore.h"

#include <QColor>
#include <QScrollArea>

namespace report {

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

    // Produces the report's pages into the viewer and shows the first.
    void generate();
    int pageCount() const { return store_.pageCount(); }
    int absolutePageNo() const { return pageNo_; }

    // A page outside 1..pageCount() shows the nearest page.
    void gotoPage(int page);
    void firstPage() { gotoPage(1); }
    void priorPage() { gotoPage(pageNo_ - 1); }
    void nextPage() { gotoPage(pageNo_ + 1); }
    void lastPage() { gotoPage(pageCount()); }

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
    // print dialog unless the report switched it off.
    void print();

    PageStore &pages() { return store_; }

signals:
    void pageChanged();
    void statusChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    class PageWidget;
    void setStatus(const QString &s);
    void updateGeometryForZoom();

    Report *report_ = nullptr;
    PageStore store_;
    PageWidget *pageWidget_;
    int pageNo_ = 0;
    ZoomSetting zoom_ = ZoomSetting::PageWidth;
    int percentage_ = 100;
    int deadSpace_ = 30;
    QString status_;
};

}  // namespace report
