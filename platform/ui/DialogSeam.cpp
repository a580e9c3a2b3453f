// DialogSeam: a single process-wide responder.
#include "platform/ui/DialogSeam.h"

namespace ui {

namespace {
// One responder for the whole process, created empty on first use, so hasResponder() is false
// until setResponder() is called.
DialogSeam::Responder &responderSlot()
{
    static DialogSeam::Responder r;
    return r;
}
}  // namespace

int modalResultOf(MsgDlgBtn b)
{
    switch (b) {
    case MsgDlgBtn::Yes: return mrYes;
    case MsgDlgBtn::No: return mrNo;
    case MsgDlgBtn::OK: return mrOk;
    case MsgDlgBtn::Cancel: return mrCancel;
    case MsgDlgBtn::Abort: return mrAbort;
    case MsgDlgBtn::Retry: return mrRetry;
    case MsgDlgBtn::Ignore: return mrIgnore;
    case MsgDlgBtn::All: return mrAll;
    case MsgDlgBtn::NoToAll: return mrNoToAll;
    case MsgDlgBtn::YesToAll: return mrYesToAll;
    // Help closes no dialog with a result of its own, so it maps to mrNone.
    case MsgDlgBtn::Help: return mrNone;
    }
    // Reached only by a value outside the enum's listed buttons.
    return mrNone;
}

void DialogSeam::setResponder(Responder responder) { responderSlot() = std::move(responder); }

void DialogSeam::clearResponder() { responderSlot() = nullptr; }

bool DialogSeam::hasResponder() { return static_cast<bool>(responderSlot()); }

int DialogSeam::answer(const DialogRequest &request)
{
    // A copy, so a responder may replace itself while answering.
    Responder r = responderSlot();
    // The caller must check hasResponder() first, because an empty copy here is called without a
    // check.
    return r(request);
}

}  // namespace ui
