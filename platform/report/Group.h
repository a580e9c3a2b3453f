// A group of a report: consecutive rows with the same value in the break
// column.  The group ends when the value differs from the previous row's,
// so rows of one value that are not consecutive open a second group.
// Groups nest in the order they are added to the report, outermost first.
#pragma once

#include "platform/report/Band.h"

#include <QStringList>

namespace report {

struct Group {
    Group() = default;
    Group(const QString &groupName, const QString &column) : name(groupName), breakColumn(column) {}

    QString name;
    QString breakColumn;
    Band header;
    Band footer;
    // Header, rows and footer print on one page; the group starts on a new
    // page when it does not fit in the rest of the current one.
    bool keepTogether = false;
    // The header prints again at the top of every page the group continues
    // on (under the page header, outer groups first), as it printed at the
    // group's start, so the rows of a long group keep their headings.  Not
    // inside a block kept together.
    bool reprintHeaderOnNewPage = false;
    // Every start of the group is an entry of the document outline (the
    // PDF's bookmarks, the viewer's group panel), under the entry of the
    // enclosing outlined group.  The entry's text is what these elements of
    // the header print, joined by spaces (a caption and a value, or a code,
    // "-" and a name); with none named, or none printing any text, it is
    // the break value.
    bool outline = false;
    QStringList outlineElements;
};

}  // namespace report
