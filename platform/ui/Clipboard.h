// The system clipboard, as plain text.
#pragma once

#include <QString>

namespace ui {

class Clipboard {
public:
    static void setText(const QString &text);
    static QString text();
};

}  // namespace ui
