// The drawing primitives a page is made of, in millimetres from the paper's
// top left corner.  PagePainter walks a page's display list and draws it on
// a canvas; the viewer and the printer use a QPainter canvas, the PDF file
// its own writer, so every device shows what the one routine decides.
#pragma once

#include <QImage>
#include <QPointF>
#include <QRgb>
#include <QString>

#include <vector>

namespace report {

class PageCanvas {
public:
    virtual ~PageCanvas() = default;
    // Text on a baseline starting at (x, y), in the production's font.
    virtual void text(double x, double y, int font, const QString &text, QRgb color) = 0;
    // Pen widths in points.
    virtual void line(QPointF from, QPointF to, double widthPt, QRgb color) = 0;
    virtual void polyline(const std::vector<QPointF> &points, double widthPt, QRgb color) = 0;
    // fill with alpha 0: not filled; widthPt 0: no outline.
    virtual void rect(double x, double y, double w, double h, QRgb fill, double widthPt, QRgb pen) = 0;
    // The picture stretched into the box; index identifies it in the
    // production so a device can keep one copy.
    virtual void image(double x, double y, double w, double h, const QImage &img, int index) = 0;
};

}  // namespace report
