// A flat toolbar button whose click handler is a replaceable value, as a
// form resource binds it: a form can read the handler bound to a button,
// keep it, and bind another one.  The handler runs under
// Application::guard with the button as sender.
#pragma once

#include <QToolButton>

#include <functional>

namespace ui {

class SpeedButton : public QToolButton {
    Q_OBJECT
public:
    using ClickHandler = std::function<void(QObject *sender)>;

    explicit SpeedButton(QWidget *parent = nullptr);

    ClickHandler onClick;
};

}  // namespace ui
