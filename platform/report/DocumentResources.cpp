// Fonts and pictures shared by the pages of a production; see
// DocumentResources.h.
#include "platform/report/DocumentResources.h"

#include <cmath>

namespace report {

QString DocumentResources::resolveFamily(const QString &face)
{
    if (face.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    return face;
}

int DocumentResources::fontIndex(const Font &f)
{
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
    e.glyph.assign(kTableSize, 0);
    e.advance.assign(kTableSize, 0.f);
    e.loaded.assign(kTableSize, false);
    entries_.push_back(std::move(e));
    return int(entries_.size() - 1);
}

int DocumentResources::imageIndex(const QImage &img)
{
    for (size_t i = 0; i < imageKeys_.size(); ++i)
        if (imageKeys_[i] == img.cacheKey())
            return int(i);
    images_.push_back(img);
    imageKeys_.push_back(img.cacheKey());
    return int(images_.size() - 1);
}

void DocumentResources::loadChar(const Entry &e, char16_t c) const
{
    const QChar ch(c);
    const QList<quint32> idx = e.raw.glyphIndexesForString(QString(ch));
    const quint32 g = idx.isEmpty() ? 0 : idx.front();
    const QList<QPointF> adv = e.raw.advancesForGlyphIndexes(QList<quint32>{g}, QRawFont::UseDesignMetrics);
    e.glyph[c] = g;
    e.advance[c] = adv.isEmpty() ? 0.f : float(adv.front().x());
    e.loaded[c] = true;
}

void DocumentResources::glyphs(int font, const QString &text, QList<quint32> &indexes,
                               QList<QPointF> &positions) const
{
    const Entry &e = entries_[size_t(font)];
    indexes.resize(text.size());
    positions.resize(text.size());
    double x = 0;
    qsizetype n = 0;
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < kTableSize) {
            if (!e.loaded[c])
                loadChar(e, c);
            indexes[n] = e.glyph[c];
            positions[n] = QPointF(x, 0);
            x += e.advance[c];
        } else {
            // Rare characters: looked up one by one, not cached.
            const QList<quint32> g = e.raw.glyphIndexesForString(QString(ch));
            const quint32 gi = g.isEmpty() ? 0 : g.front();
            indexes[n] = gi;
            positions[n] = QPointF(x, 0);
            const QList<QPointF> a = e.raw.advancesForGlyphIndexes(QList<quint32>{gi}, QRawFont::UseDesignMetrics);
            x += a.isEmpty() ? 0 : a.front().x();
        }
        ++n;
    }
}

double DocumentResources::textWidth(int font, const QString &text) const
{
    const Entry &e = entries_[size_t(font)];
    double w = 0;
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < kTableSize) {
            if (!e.loaded[c])
                loadChar(e, c);
            w += e.advance[c];
        } else {
            const QList<quint32> g = e.raw.glyphIndexesForString(QString(ch));
            const QList<QPointF> a = e.raw.advancesForGlyphIndexes(g, QRawFont::UseDesignMetrics);
            for (const QPointF &p : a)
                w += p.x();
        }
    }
    return w / kUnitsPerMm;
}

double DocumentResources::lineHeight(int font) const
{
    return metrics(font).lineSpacing() / kUnitsPerMm;
}

double DocumentResources::ascent(int font) const
{
    return metrics(font).ascent() / kUnitsPerMm;
}

}  // namespace report
