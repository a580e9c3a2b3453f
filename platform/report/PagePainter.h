// The one routine that draws a page, for the viewer, the printer and the
// PDF writer alike: it walks the page's display list and draws every item
// on a canvas.
#pragma once

#include "platform/report/DocumentResources.h"
#include "platform/report/Page.h"

class QPainter;

namespace report {

class PageCanvas;

class PagePainter {
public:
    static void paint(PageCanvas &canvas, const Page &page, const DocumentResources &resources);
    // On a QPainter whose coordinates are units of 1/720 inch from the
    // paper's top left corner.
    static void paint(QPainter &painter, const Page &page, const DocumentResources &resources);
};

}  // namespace report
