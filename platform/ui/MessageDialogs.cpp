// MessageDialogs: QMessageBox for the real thing, the seam for tests.
#include "platform/ui/MessageDialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <map>

namespace ui {

namespace {

QMessageBox::Icon qtIcon(BoxIcon icon)
{
    switch (icon) {
    case BoxIcon::None: return QMessageBox::NoIcon;
    case BoxIcon::Warning: return QMessageBox::Warning;
    case BoxIcon::Error: return QMessageBox::Critical;
    case BoxIcon::Information: return QMessageBox::Information;
    case BoxIcon::Question: return QMessageBox::Question;
    }
    // Reached only for a value outside the listed enumerators.
    return QMessageBox::NoIcon;
}

BoxIcon iconOf(MsgDlgType type)
{
    switch (type) {
    case MsgDlgType::Warning: return BoxIcon::Warning;
    case MsgDlgType::Error: return BoxIcon::Error;
    case MsgDlgType::Information: return BoxIcon::Information;
    case MsgDlgType::Confirmation: return BoxIcon::Question;
    }
    return BoxIcon::None;
}

// The role decides where the box places each button; the returned result comes from the clicked
// button itself, not from its role.
QMessageBox::ButtonRole roleOf(MsgDlgBtn b)
{
    switch (b) {
    case MsgDlgBtn::Yes:
    case MsgDlgBtn::OK:
    case MsgDlgBtn::All:
    case MsgDlgBtn::YesToAll: return QMessageBox::AcceptRole;
    case MsgDlgBtn::No:
    case MsgDlgBtn::NoToAll: return QMessageBox::NoRole;
    case MsgDlgBtn::Cancel:
    case MsgDlgBtn::Abort: return QMessageBox::RejectRole;
    case MsgDlgBtn::Retry:
    case MsgDlgBtn::Ignore: return QMessageBox::ActionRole;
    case MsgDlgBtn::Help: return QMessageBox::HelpRole;
    }
    return QMessageBox::ActionRole;
}

// The request is taken by value so the button captions can be appended to it.
int run(DialogRequest request)
{
    // Captions are filled in before the seam check, so a test responder sees the same captions a
    // user would.
    const DialogTexts &texts = DialogTexts::current();
    for (MsgDlgBtn b : request.buttons)
        request.buttonTexts << texts.button(b);
    if (DialogSeam::hasResponder())
        return DialogSeam::answer(request);

    QMessageBox box(qtIcon(request.icon), request.caption, request.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    // QMessageBox only reports the clicked widget, so this maps each created button back to the
    // MsgDlgBtn it stands for.
    std::map<QAbstractButton *, MsgDlgBtn> ids;
    for (int i = 0; i < request.buttons.size(); ++i)
        ids[box.addButton(request.buttonTexts[i], roleOf(request.buttons[i]))] = request.buttons[i];
    box.exec();
    // clickedButton() gives no button known here when the box is closed without one, so the lookup
    // fails and Cancel is returned.
    auto it = ids.find(box.clickedButton());
    if (it != ids.end())
        return modalResultOf(it->second);
    // Closed by the window's close button: the platform answers Cancel.
    return mrCancel;
}

}  // namespace

int messageDlg(const QString &text, MsgDlgType type, const QList<MsgDlgBtn> &buttons)
{
    DialogRequest r;
    r.kind = DialogRequest::Kind::MessageDialog;
    // The caption is taken from the current DialogTexts at call time, so it follows the last
    // language applied.
    r.caption = DialogTexts::current().caption(type);
    r.text = text;
    r.type = type;
    r.icon = iconOf(type);
    r.buttons = buttons;
    return run(r);
}

int messageBox(const QString &text, const QString &caption, BoxIcon icon, const QList<MsgDlgBtn> &buttons)
{
    DialogRequest r;
    r.kind = DialogRequest::Kind::MessageBox;
    r.caption = caption;
    r.text = text;
    r.icon = icon;
    r.buttons = buttons;
    return run(r);
}

void showPlatformError(const QString &text)
{
    DialogRequest r;
    r.kind = DialogRequest::Kind::PlatformError;
    // The error box is captioned with the application's display name.
    r.caption = QGuiApplication::applicationDisplayName();
    r.text = text;
    r.type = MsgDlgType::Error;
    r.icon = BoxIcon::Error;
    r.buttons = {MsgDlgBtn::OK};
    // There is only an OK button, so the result is discarded.
    run(r);
}

int showModal(QDialog &form)
{
    // Without a responder, the form runs its own modal loop.
    if (!DialogSeam::hasResponder())
        return form.exec();

    DialogRequest r;
    r.kind = DialogRequest::Kind::Form;
    r.caption = form.windowTitle();
    r.form = &form;
    // As a modal window does, the form hands the activation back to the
    // window that had it when it closes, and with it that window's focus.
    const QPointer<QWidget> previous = QApplication::activeWindow();
    // Resetting the result covers a responder that hides the form without done(): the call then
    // returns mrNone.
    form.setResult(mrNone);
    form.show();
    form.activateWindow();
    QApplication::setActiveWindow(&form);
    // If the responder already closed the form with done(x), the form is hidden, this answer is
    // ignored and x is returned.
    const int answer = DialogSeam::answer(r);
    if (form.isVisible())
        form.done(answer);
    // Activation goes back only to a window that still exists, is not the form and is visible.
    if (previous && previous != &form && previous->isVisible())
        QApplication::setActiveWindow(previous);
    return form.result();
}

}  // namespace ui
