// Clipboard: the application's QClipboard, text only.
#include "platform/ui/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace ui {

void Clipboard::setText(const QString &text) { QGuiApplication::clipboard()->setText(text); }

QString Clipboard::text() { return QGuiApplication::clipboard()->text(); }

}  // namespace ui
