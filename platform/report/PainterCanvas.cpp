// Page canvas on a QPainter; see PainterCanvas.h.
#include "platform/report/PainterCanvas.h"

#include <QPainter>
#include <QPen>

namespace report {

namespace {
// Millimetres become the painter's units through kUnitsPerMm, the scale that the header's 1/720
// inch fixes.
QPointF units(QPointF mm) { return mm * kUnitsPerMm; }
// One point is ten units.
QPen penOf(double widthPt, QRgb color) { return QPen(QColor::fromRgba(color), widthPt * 10.0); }
}  // namespace

void PainterCanvas::text(double x, double y, int font, const QString &text, QRgb color)
{
    // The text is shaped again from the resources. The first pass draws the face 0 glyphs and
    // notes whether any belong to the fallback, and only then does a second pass draw the face 1
    // glyphs. Both runs start at the same origin, with x offsets in units and y 0 on the baseline.
    resources_.shape(font, text, shaped_);
    painter_.setPen(QColor::fromRgba(color));
    bool fallback = false;
    for (quint8 face = 0; face < 2; ++face) {
        if (face == 1 && !fallback)
            break;
        indexes_.clear();
        positions_.clear();
        for (const ShapedGlyph &g : shaped_) {
            if (g.face != face) {
                fallback = true;
                continue;
            }
            indexes_.push_back(g.index);
            positions_.push_back(QPointF(g.x, 0));
        }
        // When every glyph is in the fallback face, the first pass has nothing to draw and is
        // skipped.
        if (indexes_.isEmpty())
            continue;
        run_.setRawFont(resources_.rawFont(font, face));
        run_.setGlyphIndexes(indexes_);
        run_.setPositions(positions_);
        painter_.drawGlyphRun(units(QPointF(x, y)), run_);
    }
}

void PainterCanvas::line(QPointF from, QPointF to, double widthPt, QRgb color)
{
    painter_.setPen(penOf(widthPt, color));
    painter_.drawLine(units(from), units(to));
}

void PainterCanvas::polyline(const std::vector<QPointF> &points, double widthPt, QRgb color)
{
    QList<QPointF> u;
    for (const QPointF &p : points)
        u << units(p);
    painter_.setPen(penOf(widthPt, color));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPolyline(u.constData(), int(u.size()));
}

void PainterCanvas::rect(double x, double y, double w, double h, QRgb fill, double widthPt, QRgb pen)
{
    // A width of zero means no outline, and a fill with alpha 0 means no fill; afterwards the
    // brush is cleared so it cannot fill a later shape.
    painter_.setPen(widthPt > 0 ? penOf(widthPt, pen) : QPen(Qt::NoPen));
    painter_.setBrush(qAlpha(fill) ? QBrush(QColor::fromRgba(fill)) : QBrush(Qt::NoBrush));
    painter_.drawRect(QRectF(units(QPointF(x, y)), QSizeF(w * kUnitsPerMm, h * kUnitsPerMm)));
    painter_.setBrush(Qt::NoBrush);
}

void PainterCanvas::image(double x, double y, double w, double h, const QImage &img, int)
{
    // The index is not used here: the painter draws the picture afresh each time it appears.
    painter_.drawImage(QRectF(units(QPointF(x, y)), QSizeF(w * kUnitsPerMm, h * kUnitsPerMm)), img);
}

}  // namespace report
