// The one routine that draws a page, for the viewer, the printer and the
// PDF writer alike.  The painter's coordinates must be set up in units of
// 1/720 inch with the origin at the paper's top left corner.
#pragma once

#include "platform/report/DocumentResources.h"
#include "platform/report/Page.h"

class QPainter;

namespace report {

class PagePainter {
public:
    static void paint(QPainter &painter, const Page &page, const DocumentResources &resources);
};

}  // namespace report
