// The run's messages in dialogs; see FormRunMessages.h.
#include "sales_results/form/FormRunMessages.h"

#include "platform/ui/MessageDialogs.h"

#include <QWidget>

namespace sales_results {

namespace {

ui::MsgDlgType dialogType(MessageKind kind)
{
    // Atencao gets a message box in show and never reaches this mapping from there. It leaves the
    // switch and maps to Warning.
    switch (kind) {
    case MessageKind::Information: return ui::MsgDlgType::Information;
    case MessageKind::Warning: return ui::MsgDlgType::Warning;
    case MessageKind::Error: return ui::MsgDlgType::Error;
    case MessageKind::Atencao: break;
    }
    return ui::MsgDlgType::Warning;
}

}  // namespace

void FormRunMessages::show(const RunMessage &message)
{
    if (message.kind == MessageKind::Atencao)
        ui::messageBox(message.text, QStringLiteral("Atenção"), ui::BoxIcon::Warning);
    else
        ui::messageDlg(message.text, dialogType(message.kind), {ui::MsgDlgBtn::OK});
    // Focus moves only after the dialog has closed, and only to a field that is visible and
    // enabled. Nenhum, or no field function, leaves focus where it is.
    if (message.campo == CampoFiltro::Nenhum || !fieldOf_)
        return;
    if (QWidget *field = fieldOf_(message.campo); field && field->isVisible() && field->isEnabled())
        field->setFocus(Qt::OtherFocusReason);
}

}  // namespace sales_results
