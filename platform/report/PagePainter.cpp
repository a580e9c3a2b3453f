// Draws a page's display list; see PagePainter.h.
#include "platform/report/PagePainter.h"

#include "platform/report/PainterCanvas.h"

#include <QPainter>

namespace report {

// Items are drawn in list order, so where two overlap the one later in the list covers the one
// before it.
void PagePainter::paint(PageCanvas &canvas, const Page &page, const DocumentResources &resources)
{
    for (const DrawItem &it : page.items) {
        switch (it.kind) {
        case DrawItem::Kind::Text:
            canvas.text(it.x, it.y, it.font, it.text, it.color);
            break;
        case DrawItem::Kind::Line:
            // A line runs from (x, y) to (x + w, y + h), so w and h are its extent and either may
            // be zero or negative.
            canvas.line(QPointF(it.x, it.y), QPointF(it.x + it.w, it.y + it.h), it.penWidth, it.color);
            break;
        case DrawItem::Kind::Rect:
            canvas.rect(it.x, it.y, it.w, it.h, it.fill, it.penWidth, it.color);
            break;
        case DrawItem::Kind::Image:
            // The picture is fetched from the resources by its index, and the same index goes to
            // the canvas so a device can recognise a picture it has seen before.
            canvas.image(it.x, it.y, it.w, it.h, resources.image(it.image), it.image);
            break;
        case DrawItem::Kind::CheckBox: {
            // Fill 0 has alpha 0, so the box is only outlined; the tick inside uses twice the pen
            // width and three points at fixed fractions of the box, e.g. in a 4 mm box it starts
            // 0.8 mm from the left and halfway down.
            canvas.rect(it.x, it.y, it.w, it.h, 0, it.penWidth, it.color);
            if (it.checked) {
                const double w = it.w, h = it.h;
                canvas.polyline({QPointF(it.x + w * 0.2, it.y + h * 0.5), QPointF(it.x + w * 0.42, it.y + h * 0.78),
                                 QPointF(it.x + w * 0.82, it.y + h * 0.22)},
                                it.penWidth * 2, it.color);
            }
            break;
        }
        }
    }
}

void PagePainter::paint(QPainter &painter, const Page &page, const DocumentResources &resources)
{
    // save and restore keep the pen and brush the canvas sets from reaching the caller's painter.
    painter.save();
    PainterCanvas canvas(painter, resources);
    paint(canvas, page, resources);
    painter.restore();
}

}  // namespace report
