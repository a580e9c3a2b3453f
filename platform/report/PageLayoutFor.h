// The Qt page layout (paper size, orientation, no margins) of a report's
// page setup, shared by the PDF and printer devices.
#pragma once

#include "platform/report/PageSetup.h"

#include <QPageLayout>

#include <algorithm>

namespace report {

inline QPageLayout pageLayoutFor(const PageSetup &p)
{
    const QPageSize size(QSizeF(std::min(p.width, p.height), std::max(p.width, p.height)), QPageSize::Millimeter,
                         QString(), QPageSize::FuzzyMatch);
    return QPageLayout(size, p.landscape() ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

}  // namespace report
