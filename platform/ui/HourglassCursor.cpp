// HourglassCursor: an application override cursor per open scope.
#include "platform/ui/HourglassCursor.h"

#include <QApplication>
#include <QCursor>

namespace ui {

namespace {
int depth = 0;
}

HourglassCursor::HourglassCursor()
{
    ++depth;
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

HourglassCursor::~HourglassCursor()
{
    QApplication::restoreOverrideCursor();
    --depth;
}

bool HourglassCursor::active() { return depth > 0; }

}  // namespace ui
