// DialogTexts: the English defaults and the one current set.
#include "platform/ui/DialogTexts.h"

namespace ui {

namespace {
DialogTexts &currentTexts()
{
    // Built from english() on first use, so current() returns the English texts until setCurrent()
    // is called.
    static DialogTexts texts = DialogTexts::english();
    return texts;
}
}  // namespace

DialogTexts DialogTexts::english()
{
    DialogTexts t;
    // The order must match MsgDlgType and MsgDlgBtn, because caption() and button() index by the
    // enum's value; for example NoToAll is 8, giving "N&o to All".
    t.captions = {QStringLiteral("Warning"), QStringLiteral("Error"), QStringLiteral("Information"),
                  QStringLiteral("Confirm")};
    t.buttons = {QStringLiteral("&Yes"),    QStringLiteral("&No"),        QStringLiteral("OK"),
                 QStringLiteral("Cancel"),  QStringLiteral("&Abort"),     QStringLiteral("&Retry"),
                 QStringLiteral("&Ignore"), QStringLiteral("&All"),       QStringLiteral("N&o to All"),
                 QStringLiteral("Yes to &All"), QStringLiteral("&Help")};
    return t;
}

const DialogTexts &DialogTexts::current() { return currentTexts(); }

// Overwrites the whole shared set, so every reference from current() reads the new texts.
void DialogTexts::setCurrent(const DialogTexts &texts) { currentTexts() = texts; }

}  // namespace ui
