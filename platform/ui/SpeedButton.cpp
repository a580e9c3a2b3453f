// SpeedButton: clicked() runs the bound handler under the guard.
#include "platform/ui/SpeedButton.h"

#include "platform/ui/Application.h"

namespace ui {

SpeedButton::SpeedButton(QWidget *parent) : QToolButton(parent)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);  // speed buttons never take the focus
    connect(this, &QToolButton::clicked, this, [this]() {
        // A copy: the handler may rebind the button while it runs.
        ClickHandler handler = onClick;
        if (handler)
            Application::guard(this, [&]() { handler(this); });
    });
}

}  // namespace ui
