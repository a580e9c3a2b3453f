// A page canvas on a QPainter, for the viewer and the printer.  The
// painter's coordinates must be in units of 1/720 inch from the paper's top
// left corner; text is drawn as glyph runs with the advances the layout
// measured, one run per face (the font's own and its fallback).  Does not
// take ownership of the painter.
#pragma once

#include "platform/report/DocumentResources.h"
#include "platform/report/PageCanvas.h"

#include <QGlyphRun>

class QPainter;

namespace report {

class PainterCanvas : public PageCanvas {
public:
    PainterCanvas(QPainter &painter, const DocumentResources &resources)
        : painter_(painter), resources_(resources) {}

    void text(double x, double y, int font, const QString &text, QRgb color) override;
    void line(QPointF from, QPointF to, double widthPt, QRgb color) override;
    void polyline(const std::vector<QPointF> &points, double widthPt, QRgb color) override;
    void rect(double x, double y, double w, double h, QRgb fill, double widthPt, QRgb pen) override;
    void image(double x, double y, double w, double h, const QImage &img, int index) override;

private:
    QPainter &painter_;
    const DocumentResources &resources_;
    QGlyphRun run_;
    std::vector<ShapedGlyph> shaped_;
    QList<quint32> indexes_;
    QList<QPointF> positions_;
};

}  // namespace report
