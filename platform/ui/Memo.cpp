// Memo: lines, the key-down hook and the exit hook.
#include "platform/ui/Memo.h"

#include "platform/ui/Application.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTextCursor>

namespace ui {

Memo::Memo(QWidget *parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
}

QStringList Memo::Lines() const
{
    QString text = toPlainText();
    if (text.isEmpty())
        return {};
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

void Memo::addLine(const QString &line)
{
    QString text = toPlainText();
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    setPlainText(text + line);
    moveCursor(QTextCursor::End);
}

void Memo::setLines(const QStringList &lines) { setPlainText(lines.join(QLatin1Char('\n'))); }

void Memo::keyPressEvent(QKeyEvent *event)
{
    if (OnKeyDown) {
        KeyDownEvent handler = OnKeyDown;
        int key = event->key();
        bool completed = false;
        Application::guard(this, [&]() {
            handler(this, key, event->modifiers());
            completed = true;
        });
        if (!completed || key == 0) {
            event->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void Memo::focusInEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusInEvent(event);
    entered_ = true;
}

void Memo::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    // A control the focus was only on its way to (another control took it
    // back while being left) was never entered, so it is not left.
    if (!entered_)
        return;
    entered_ = false;
    if (OnExit) {
        NotifyEvent handler = OnExit;
        Application::guard(this, [&]() { handler(this); });
    }
}

}  // namespace ui
