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
        if (entries_[i].spec == f)
            return int(i);
    Entry e;
    e.spec = f;
    e.qfont = QFont(resolveFamily(f.face));
    // One point is ten units: layout and painting share these metrics.
    e.qfont.setPixelSize(int(std::lround(f.size * 10)));
    e.qfont.setBold(f.bold);
    e.qfont.setItalic(f.italic);
    e.qfont.setHintingPreference(QFont::PreferNoHinting);
    e.qfont.setStyleStrategy(QFont::PreferOutline);
    e.metrics = std::make_unique<QFontMetricsF>(e.qfont);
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

double DocumentResources::textWidth(int font, const QString &text) const
{
    return metrics(font).horizontalAdvance(text) / kUnitsPerMm;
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
