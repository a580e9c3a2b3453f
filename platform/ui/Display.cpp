// See Display.h.
#include "platform/ui/Display.h"

#include <QByteArray>
#include <QtGlobal>

namespace ui {

bool displayAvailable()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // These platforms never show windows, whatever DISPLAY says; startsWith also matches a name
    // followed by options.
    if (platform.startsWith("offscreen") || platform.startsWith("minimal") || platform.startsWith("vnc"))
        return false;
    // Either an X11 or a Wayland display name is enough, but only if it is non-empty.
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

}  // namespace ui
