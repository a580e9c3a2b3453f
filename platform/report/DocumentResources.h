// What the pages of one production share: the page setup, the fonts the
// text items refer to by index, and the pictures.  Text is measured and
// painted with pixel-sized fonts in units of 1/720 inch, so that measuring
// at layout time and painting on any device agree; "Arial" is drawn with
// Liberation Sans, which has the same metrics.
//
// Text is laid out and drawn as glyph runs with the fonts' design advances
// and no kerning: measuring a string is then a sum over a per-font table,
// and painting needs no text shaping, which would otherwise dominate the
// cost of a dense report.
#pragma once

#include "platform/report/Element.h"
#include "platform/report/PageSetup.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QRawFont>

#include <memory>
#include <vector>

namespace report {

// Painting units per millimetre (1/720 inch).
inline constexpr double kUnitsPerMm = 720.0 / 25.4;

class DocumentResources {
public:
    PageSetup page;

    int fontIndex(const Font &f);
    const QFont &qfont(int index) const { return entries_[size_t(index)].qfont; }
    const QFontMetricsF &metrics(int index) const { return *entries_[size_t(index)].metrics; }
    int fontCount() const { return int(entries_.size()); }
    const Font &font(int index) const { return entries_[size_t(index)].requested; }

    // Pictures are kept once however often they print (a logo on every page).
    int imageIndex(const QImage &img);
    const QImage &image(int index) const { return images_[size_t(index)]; }

    // Text advance and line spacing in millimetres.
    double textWidth(int font, const QString &text) const;
    // Glyphs of the text and their x positions in units (1/720 inch) from
    // the start of the text; the vectors are reused by the caller.
    void glyphs(int font, const QString &text, QList<quint32> &indexes, QList<QPointF> &positions) const;
    const QRawFont &rawFont(int index) const { return entries_[size_t(index)].raw; }
    double lineHeight(int font) const;
    double ascent(int font) const;

    static QString resolveFamily(const QString &face);

private:
    struct Entry {
        Font requested;
        QFont qfont;
        std::unique_ptr<QFontMetricsF> metrics;
        QRawFont raw;
        // Glyph index and advance (units) of the characters below 0x250,
        // which covers every Portuguese and Spanish text; 0 = not loaded.
        mutable std::vector<quint32> glyph;
        mutable std::vector<float> advance;
        mutable std::vector<bool> loaded;
    };
    void loadChar(const Entry &e, char16_t c) const;
    static constexpr char16_t kTableSize = 0x250;
    std::vector<Entry> entries_;
    std::vector<QImage> images_;
    std::vector<qint64> imageKeys_;
};

}  // namespace report
