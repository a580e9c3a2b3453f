// Message dialogs and boxes as the forms use them, and the modal showing of
// a form.  All of them go through DialogSeam, so a test answers them.
#pragma once

#include "platform/ui/DialogSeam.h"

#include <QDialog>
#include <QList>
#include <QString>

namespace ui {

// A message dialog captioned by its type ("Warning", "Error", ... in the
// current DialogTexts), with the given buttons; returns the modal result of
// the button pressed (mrOk, mrYes, ...).
int messageDlg(const QString &text, MsgDlgType type, const QList<MsgDlgBtn> &buttons);

// A message box with its own caption and icon ("Atenção" with the warning
// icon, or a form's caption); returns the modal result of the button pressed.
int messageBox(const QString &text, const QString &caption, BoxIcon icon,
               const QList<MsgDlgBtn> &buttons = {MsgDlgBtn::OK});

// The platform's own error box, used when no exception handler is installed
// or for what the handler cannot show.
void showPlatformError(const QString &text);

// Shows the form modally and returns its result (QDialog::exec, or the
// seam's answer).
int showModal(QDialog &form);

}  // namespace ui
