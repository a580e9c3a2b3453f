// The device-independent page: a light display list with positions in
// millimetres, which the viewer, the printer and the PDF writer all draw
// with PagePainter.  Text items are already broken into lines and aligned,
// so every device shows the same line breaks at every zoom.
//
// A page also lists the outline entries that start on it (a group's start
// marked for the document outline): the PDF's bookmarks and the viewer's
// group panel are made from them.
#pragma once

#include <QRgb>
#include <QString>

#include <vector>

namespace report {

struct DrawItem {
    enum class Kind : quint8 { Text, Line, Rect, Image, CheckBox };
    Kind kind = Kind::Text;
    bool checked = false;      // CheckBox
    quint16 font = 0;          // Text: index into DocumentResources fonts
    float x = 0, y = 0;        // Text: baseline origin; others: top left (mm)
    float w = 0, h = 0;        // mm (Line: end point offset)
    float penWidth = 0;        // points; 0 means no outline
    QRgb color = 0xff000000;   // text, line and outline colour
    QRgb fill = 0;             // Rect: fill colour; alpha 0 means none
    qint32 image = -1;         // Image: index into DocumentResources images
    QString text;
};

// One entry of the document outline: a group that starts on this page.
struct OutlineEntry {
    int level = 0;  // 0: an outermost group; 1: a group inside it...
    QString title;
    float y = 0;    // top of the group's first band, mm from the paper's top
};

struct Page {
    int number = 0;  // 1-based
    std::vector<DrawItem> items;
    std::vector<OutlineEntry> outline;
};

}  // namespace report
