// Beep: QApplication::beep plus a counter.
#include "platform/ui/Beep.h"

#include <QApplication>

namespace ui {

namespace {
int beeps = 0;
}

void beep()
{
    ++beeps;
    QApplication::beep();
}

int beepCount() { return beeps; }

}  // namespace ui
