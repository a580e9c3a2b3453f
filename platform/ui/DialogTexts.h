// Captions and button texts of the standard message dialogs.  They are
// process-wide, as the platform's own resource strings are: a report form's
// translator replaces them when the language changes (Spanish has its own
// list; Portuguese and English keep the English texts).
#pragma once

#include <QString>

#include <array>

namespace ui {

enum class MsgDlgType { Warning, Error, Information, Confirmation };

// Button identities, in the order of the platform's button set.
enum class MsgDlgBtn { Yes, No, OK, Cancel, Abort, Retry, Ignore, All, NoToAll, YesToAll, Help };
inline constexpr int msgDlgBtnCount = 11;

struct DialogTexts {
    std::array<QString, 4> captions;                // by MsgDlgType
    std::array<QString, msgDlgBtnCount> buttons;    // by MsgDlgBtn

    QString caption(MsgDlgType t) const { return captions[static_cast<size_t>(t)]; }
    QString button(MsgDlgBtn b) const { return buttons[static_cast<size_t>(b)]; }

    // "Warning", "Error", "Information", "Confirm"; "&Yes", "&No", "OK", ...
    static DialogTexts english();
    // The texts every message dialog uses now.
    static const DialogTexts &current();
    static void setCurrent(const DialogTexts &texts);

    bool operator==(const DialogTexts &) const = default;
};

}  // namespace ui
