// What the pages of one production share: the page setup, the document's
// title and author, the fonts the text items refer to by index, and the
// pictures.  Text is measured and painted with pixel-sized fonts in units
// of 1/720 inch, so that measuring at layout time and painting on any
// device agree; "Arial" is drawn with Liberation Sans, which has the same
// metrics.
//
// Text is laid out and drawn as glyph runs with the fonts' design advances
// and no kerning: measuring a string is then a sum over a per-font table,
// and painting needs no text shaping, which would otherwise dominate the
// cost of a dense report.
//
// Every character maps to one glyph here, once, for every device: a
// character the font lacks is drawn with the fallback face (DejaVu Sans, in
// the font's weight and slant) when that face has it, and as the font's
// missing-glyph box otherwise.  The viewer, the printer and the PDF file all
// draw the glyphs shape() returns, so they show the same thing, and the
// layout measures with the same advances.
#pragma once

#include "platform/report/Element.h"
#include "platform/report/PageSetup.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QRawFont>

#include <memory>
#include <optional>
#include <vector>

namespace report {

// Painting units per millimetre (1/720 inch).
inline constexpr double kUnitsPerMm = 720.0 / 25.4;

// One glyph of a text as shape() lays it out.
struct ShapedGlyph {
    quint32 index = 0;  // glyph index in its face
    float x = 0;        // units (1/720 inch) from the start of the text
    quint8 face = 0;    // 0: the font's own face, 1: its fallback face
    char32_t ch = 0;    // the character it draws; 0 for the missing-glyph box
};

class DocumentResources {
public:
    PageSetup page;
    // Document properties a file records (the PDF's title and author).
    QString title;
    QString author;

    // The fallback face's family, for characters the report's fonts lack.
    static const QString &fallbackFamily();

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
    // The glyphs of the text, one per character, with their faces and
    // positions; `out` is reused by the caller.  Returns the advance of the
    // whole text in units.
    double shape(int font, const QString &text, std::vector<ShapedGlyph> &out) const;
    // face 0: the font itself; 1: its fallback face.
    const QRawFont &rawFont(int index, int face = 0) const;
    double lineHeight(int font) const;
    double ascent(int font) const;

    static QString resolveFamily(const QString &face);

private:
    struct CharGlyph {
        quint32 index = 0;
        float advance = 0;
        quint8 face = 0;
        bool loaded = false;
        char32_t ch = 0;  // what the glyph draws; 0: the missing-glyph box
    };
    struct Entry {
        Font requested;
        QFont qfont;
        std::unique_ptr<QFontMetricsF> metrics;
        QRawFont raw;
        mutable std::optional<QRawFont> fallback;  // loaded when first needed
        // The characters below 0x250, which cover every Portuguese and
        // Spanish text, in a table; the rest in a hash.
        mutable std::vector<CharGlyph> table;
        mutable QHash<char32_t, CharGlyph> others;
    };
    const CharGlyph &charGlyph(const Entry &e, char32_t c) const;
    CharGlyph lookUp(const Entry &e, char32_t c) const;
    const QRawFont &fallbackOf(const Entry &e) const;
    static constexpr char32_t kTableSize = 0x250;
    std::vector<Entry> entries_;
    std::vector<QImage> images_;
    std::vector<qint64> imageKeys_;
};

}  // namespace report
