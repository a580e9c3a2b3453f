// Form: creation order, guarded show, key preview.
#include "platform/ui/Form.h"

#include "platform/ui/Application.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>

namespace ui {

Form::Form(QWidget *parent) : QDialog(parent)
{
    Application::instance();  // a QApplication exists before any widget
}

void Form::afterConstruction() { FormCreate(); }

void Form::setFixedBorder(bool on)
{
    fixedBorder_ = on;
    if (on) {
        setFixedSize(size());
    } else {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

void Form::setFormSize(const QSize &size)
{
    // A fixed size is a minimum equal to the maximum; both move together,
    // or the old bounds would hold the form at its old size.
    if (fixedBorder_)
        setFixedSize(size);
    else
        resize(size);
}

void Form::setKeyPreview(bool on)
{
    if (on == keyPreview_)
        return;
    keyPreview_ = on;
    // Key events go to the focused control first; only an application-wide
    // filter sees them before any control of the form does.
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

QWidget *Form::activeControl() const
{
    QWidget *w = QApplication::focusWidget();
    return w && (w == this || isAncestorOf(w)) ? w : nullptr;
}

void Form::clearActiveControl()
{
    if (QWidget *w = activeControl())
        w->clearFocus();
}

void Form::FormKeyPress(QObject *, QChar &) {}

void Form::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (screenCentered_ && screen())
        move(screen()->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    if (!event->spontaneous())
        Application::guard(this, [this]() { FormShow(); });
}

void Form::keyPressEvent(QKeyEvent *event) { QWidget::keyPressEvent(event); }

bool Form::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QDialog::eventFilter(watched, event);
    auto *target = static_cast<QWidget *>(watched);
    // A key event travels up the parents of the focused control; preview it
    // once, when it reaches the control it was meant for.
    QWidget *focus = QApplication::focusWidget();
    if (target != (focus ? focus : this) || (target != this && !isAncestorOf(target)))
        return false;
    auto *keyEvent = static_cast<QKeyEvent *>(event);
    QChar key;
    if (keyEvent->key() == Qt::Key_Return || keyEvent->key() == Qt::Key_Enter)
        key = QChar(13);
    else if (keyEvent->text().size() == 1)
        key = keyEvent->text().at(0);
    if (key.isNull())
        return false;
    // A handler that raised has ended the key's handling: swallow it.
    bool completed = false;
    Application::guard(target, [&]() {
        FormKeyPress(target, key);
        completed = true;
    });
    return !completed || key.isNull();
}

}  // namespace ui
