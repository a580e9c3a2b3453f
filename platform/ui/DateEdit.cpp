// DateEdit: the input mask, the two buttons and the exit hook.
#include "platform/ui/DateEdit.h"

#include "platform/ui/Application.h"

#include <QAction>
#include <QFocusEvent>
#include <QPainter>
#include <QStyle>

namespace ui {

namespace {

// A small calendar leaf: the picture of the today button.
QIcon todayIcon(const QPalette &palette)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(palette.color(QPalette::Text));
    p.setBrush(palette.color(QPalette::Base));
    p.drawRect(1, 2, 13, 12);
    p.fillRect(2, 3, 12, 3, palette.color(QPalette::Highlight));
    p.fillRect(9, 9, 3, 3, palette.color(QPalette::Text));
    return QIcon(pixmap);
}

}  // namespace

const QString &DateEdit::emptyText()
{
    static const QString text = QStringLiteral("  /  /    ");
    return text;
}

DateEdit::DateEdit(QWidget *parent) : QLineEdit(parent)
{
    // 9: a digit is required there; the blank after ';' fills what is not typed.
    setInputMask(QStringLiteral("99/99/9999; "));
}

std::optional<QDate> DateEdit::date() const
{
    const QDate d = QDate::fromString(Text(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        return std::nullopt;
    return d;
}

void DateEdit::setDate(const QDate &date)
{
    setText(date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

void DateEdit::setButtons(Buttons buttons)
{
    buttons_ = buttons;
    delete clearAction_;
    clearAction_ = nullptr;
    delete todayAction_;
    todayAction_ = nullptr;
    if (buttons & ClearButton) {
        clearAction_ = addAction(style()->standardIcon(QStyle::SP_LineEditClearButton), QLineEdit::TrailingPosition);
        clearAction_->setObjectName(QStringLiteral("clearAction"));
        clearAction_->setToolTip(QStringLiteral("Limpar"));
        connect(clearAction_, &QAction::triggered, this, [this]() {
            const QString before = Text();
            clearDate();
            if (Text() != before)
                run(OnChange);
        });
    }
    if (buttons & TodayButton) {
        todayAction_ = addAction(todayIcon(palette()), QLineEdit::TrailingPosition);
        todayAction_->setObjectName(QStringLiteral("todayAction"));
        todayAction_->setToolTip(QStringLiteral("Hoje"));
        connect(todayAction_, &QAction::triggered, this, [this]() {
            QDate d;
            Application::guard(this, [&]() { d = today(); });
            const QString before = Text();
            if (d.isValid())
                setDate(d);
            if (Text() != before)
                run(OnChange);
        });
    }
}

void DateEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (!entered_)
        textOnEntry_ = Text();
    entered_ = true;
}

void DateEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    // A control the focus was only on its way to (another control took it
    // back while being left) was never entered, so it is not left.
    if (!entered_)
        return;
    entered_ = false;
    run(OnExit);
    if (Text() != textOnEntry_)
        run(OnChange);
}

void DateEdit::run(const NotifyEvent &event)
{
    if (!event)
        return;
    NotifyEvent handler = event;  // the handler may rebind the event
    Application::guard(this, [&]() { handler(this); });
}

}  // namespace ui
