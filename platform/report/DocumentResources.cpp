// Fonts and pictures shared by the pages of a production; see
// DocumentResources.h.
#include "platform/report/DocumentResources.h"

#include <cmath>

namespace report {

namespace {

quint32 glyphIn(const QRawFont &font, char32_t c)
{
    // Glyph 0 is the font's missing-glyph box, so a result of 0 means the font lacks the
    // character.
    const QList<quint32> g = font.glyphIndexesForString(QString::fromUcs4(&c, 1));
    return g.isEmpty() ? 0 : g.front();
}

float advanceOf(const QRawFont &font, quint32 glyph)
{
    // Design metrics keep the advance free of hinting, so a width does not depend on the device's
    // hinting.
    const QList<QPointF> a = font.advancesForGlyphIndexes(QList<quint32>{glyph}, QRawFont::UseDesignMetrics);
    return a.isEmpty() ? 0.f : float(a.front().x());
}

// The next character of the text from position i (a surrogate pair is one).
char32_t nextChar(const QString &text, qsizetype &i)
{
    const char16_t u = text[i++].unicode();
    // A well-formed surrogate pair becomes one code point and moves i on by two; a lone surrogate
    // is returned as it is.
    if (QChar::isHighSurrogate(u) && i < text.size() && QChar::isLowSurrogate(text[i].unicode()))
        return QChar::surrogateToUcs4(u, text[i++].unicode());
    return u;
}

}  // namespace

QString DocumentResources::resolveFamily(const QString &face)
{
    if (face.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    return face;
}

const QString &DocumentResources::fallbackFamily()
{
    static const QString family = QStringLiteral("DejaVu Sans");
    return family;
}

int DocumentResources::fontIndex(const Font &f)
{
    // Fonts are matched by equality of the requested Font, so a repeated request gets the same
    // index, which is its position in entries_.
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].requested == f)
            return int(i);
    Entry e;
    e.requested = f;
    e.qfont = QFont(resolveFamily(f.face));
    // One point is ten units: layout and painting share these metrics.
    e.qfont.setPixelSize(int(std::lround(f.size * 10)));
    e.qfont.setBold(f.bold);
    e.qfont.setItalic(f.italic);
    e.qfont.setHintingPreference(QFont::PreferNoHinting);
    e.qfont.setStyleStrategy(QFont::PreferOutline);
    e.qfont.setKerning(false);
    e.metrics = std::make_unique<QFontMetricsF>(e.qfont);
    e.raw = QRawFont::fromFont(e.qfont);
    e.table.assign(kTableSize, CharGlyph{});
    entries_.push_back(std::move(e));
    return int(entries_.size() - 1);
}

int DocumentResources::imageIndex(const QImage &img)
{
    // Pictures are matched by QImage::cacheKey(), so copies of one image share an index, while an
    // image changed after copying gets a new one.
    for (size_t i = 0; i < imageKeys_.size(); ++i)
        if (imageKeys_[i] == img.cacheKey())
            return int(i);
    images_.push_back(img);
    imageKeys_.push_back(img.cacheKey());
    return int(images_.size() - 1);
}

const QRawFont &DocumentResources::fallbackOf(const Entry &e) const
{
    // Built on first use and kept in the entry, with the same pixel size, weight, slant, hinting
    // and kerning choices, so its advances are on the same scale.
    if (!e.fallback) {
        QFont f(fallbackFamily());
        f.setPixelSize(e.qfont.pixelSize());
        f.setBold(e.requested.bold);
        f.setItalic(e.requested.italic);
        f.setHintingPreference(QFont::PreferNoHinting);
        f.setStyleStrategy(QFont::PreferOutline);
        f.setKerning(false);
        e.fallback = QRawFont::fromFont(f);
    }
    return *e.fallback;
}

const QRawFont &DocumentResources::rawFont(int index, int face) const
{
    const Entry &e = entries_[size_t(index)];
    // Face 0 is the entry's own font and any other value is its fallback, matching the face that
    // lookUp records.
    return face == 0 ? e.raw : fallbackOf(e);
}

DocumentResources::CharGlyph DocumentResources::lookUp(const Entry &e, char32_t c) const
{
    CharGlyph g;
    g.loaded = true;
    // Control characters (a tab, the carriage return of a Windows line
    // break in a memo) take the room of a space and draw nothing.
    if (c < 0x20 || (c >= 0x7F && c < 0xA0))
        c = u' ';
    if (const quint32 own = glyphIn(e.raw, c)) {
        g.index = own;
        g.advance = advanceOf(e.raw, own);
        g.ch = c;
        return g;
    }
    const QRawFont &fallback = fallbackOf(e);
    if (const quint32 other = glyphIn(fallback, c)) {
        g.index = other;
        g.advance = advanceOf(fallback, other);
        g.face = 1;
        g.ch = c;
        return g;
    }
    // Neither face has it: the font's missing-glyph box, on every device.
    g.advance = advanceOf(e.raw, 0);
    return g;
}

const DocumentResources::CharGlyph &DocumentResources::charGlyph(const Entry &e, char32_t c) const
{
    // Characters below kTableSize are cached in the flat table and others in the hash, so each
    // character is looked up at most once per font entry.
    if (c < kTableSize) {
        CharGlyph &g = e.table[c];
        if (!g.loaded)
            g = lookUp(e, c);
        return g;
    }
    auto it = e.others.find(c);
    if (it == e.others.end())
        it = e.others.insert(c, lookUp(e, c));
    return *it;
}

double DocumentResources::shape(int font, const QString &text, std::vector<ShapedGlyph> &out) const
{
    const Entry &e = entries_[size_t(font)];
    // out starts at the UTF-16 length, an upper bound because a surrogate pair makes one glyph,
    // and is cut to n at the end. Example: "a" plus a character outside the Basic Multilingual
    // Plane is three units and two glyphs.
    out.resize(size_t(text.size()));
    size_t n = 0;
    double x = 0;
    for (qsizetype i = 0; i < text.size();) {
        const char32_t c = nextChar(text, i);
        const CharGlyph &g = c < kTableSize && e.table[c].loaded ? e.table[c] : charGlyph(e, c);
        ShapedGlyph &s = out[n++];
        s.index = g.index;
        s.x = float(x);
        s.face = g.face;
        s.ch = g.ch;
        // x stays in font units: advances of 50 and 30 give positions 0 and 50 and a result of 80,
        // unlike textWidth, which returns millimetres.
        x += g.advance;
    }
    out.resize(n);
    return x;
}

double DocumentResources::textWidth(int font, const QString &text) const
{
    const Entry &e = entries_[size_t(font)];
    double w = 0;
    for (qsizetype i = 0; i < text.size();) {
        const char32_t c = nextChar(text, i);
        w += (c < kTableSize && e.table[c].loaded ? e.table[c] : charGlyph(e, c)).advance;
    }
    return w / kUnitsPerMm;
}

double DocumentResources::lineHeight(int font) const
{
    // As in textWidth, the font's metrics are divided by kUnitsPerMm to give millimetres.
    return metrics(font).lineSpacing() / kUnitsPerMm;
}

double DocumentResources::ascent(int font) const
{
    return metrics(font).ascent() / kUnitsPerMm;
}

}  // namespace report
