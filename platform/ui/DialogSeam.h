// The one seam through which every modal interaction with the user passes:
// message dialogs, message boxes and forms shown modally.  Without a
// responder the real Qt dialog runs; with one (tests, the screenshot tool)
// the responder receives the request and answers in the user's place.
//
// For a form the seam shows the form (modeless, so its show handler runs and
// keys can be sent to it), calls the responder, and closes the form with the
// responder's answer if the responder left it open; the window that was
// active before is active again afterwards, as after a modal window.
#pragma once

#include "platform/ui/DialogTexts.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace ui {

// Modal results, numbered as the platform numbers them.
enum ModalResult : int {
    mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
    mrYes = 6, mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10
};

int modalResultOf(MsgDlgBtn b);

enum class BoxIcon { None, Warning, Error, Information, Question };

struct DialogRequest {
    enum class Kind { MessageDialog, MessageBox, PlatformError, Form };
    Kind kind = Kind::MessageDialog;
    QString caption;
    QString text;
    MsgDlgType type = MsgDlgType::Information;  // message dialogs
    BoxIcon icon = BoxIcon::None;                // boxes and platform errors
    QList<MsgDlgBtn> buttons;
    QStringList buttonTexts;                     // as shown, same order as buttons
    QPointer<QWidget> form;                      // forms shown modally
};

class DialogSeam {
public:
    using Responder = std::function<int(const DialogRequest &)>;

    static void setResponder(Responder responder);
    static void clearResponder();
    static bool hasResponder();
    // The responder's answer; only valid when a responder is set.
    static int answer(const DialogRequest &request);
};

}  // namespace ui
