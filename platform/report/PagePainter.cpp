// Draws a page's display list; see PagePainter.h.
#include "platform/report/PagePainter.h"

#include <QPainter>
#include <QPen>

namespace report {

namespace {

QPointF pt(double xMm, double yMm) { return QPointF(xMm * kUnitsPerMm, yMm * kUnitsPerMm); }
QRectF box(const DrawItem &it) { return QRectF(pt(it.x, it.y), QSizeF(it.w * kUnitsPerMm, it.h * kUnitsPerMm)); }
// Line widths are in points; one point is ten units.
QPen penOf(const DrawItem &it) { return QPen(QColor::fromRgba(it.color), it.penWidth * 10.0); }

}  // namespace

void PagePainter::paint(QPainter &painter, const Page &page, const DocumentResources &resources)
{
    painter.save();
    int currentFont = -1;
    for (const DrawItem &it : page.items) {
        switch (it.kind) {
        case DrawItem::Kind::Text:
            if (it.font != currentFont) {
                painter.setFont(resources.qfont(it.font));
                currentFont = it.font;
            }
            painter.setPen(QColor::fromRgba(it.color));
            painter.drawText(pt(it.x, it.y), it.text);
            break;
        case DrawItem::Kind::Line:
            painter.setPen(penOf(it));
            painter.drawLine(pt(it.x, it.y), pt(it.x + it.w, it.y + it.h));
            break;
        case DrawItem::Kind::Rect:
            painter.setPen(it.penWidth > 0 ? penOf(it) : QPen(Qt::NoPen));
            painter.setBrush(qAlpha(it.fill) ? QBrush(QColor::fromRgba(it.fill)) : QBrush(Qt::NoBrush));
            painter.drawRect(box(it));
            painter.setBrush(Qt::NoBrush);
            break;
        case DrawItem::Kind::Image: {
            const QImage &img = resources.image(it.image);
            painter.drawImage(box(it), img);
            break;
        }
        case DrawItem::Kind::CheckBox: {
            const QRectF r = box(it);
            painter.setPen(penOf(it));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(r);
            if (it.checked) {
                const double w = r.width(), h = r.height();
                const QPointF tick[] = {r.topLeft() + QPointF(w * 0.2, h * 0.5),
                                        r.topLeft() + QPointF(w * 0.42, h * 0.78),
                                        r.topLeft() + QPointF(w * 0.82, h * 0.22)};
                QPen p = penOf(it);
                p.setWidthF(p.widthF() * 2);
                painter.setPen(p);
                painter.drawPolyline(tick, 3);
            }
            break;
        }
        }
    }
    painter.restore();
}

}  // namespace report
