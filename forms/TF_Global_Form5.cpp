// TF_Global_Form5: layout and settings of the base window.
#include "forms/TF_Global_Form5.h"

#include <QVBoxLayout>

TF_Global_Form5::TF_Global_Form5(QWidget *parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("F_Global_Form5"));
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    setScreenCentered(true);
    setFixedSize(398, 210);  // single fixed border
    // Window text is white, which suits the white toolbar strip this base window draws.
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);

    // A zero-margin, zero-spacing column: the toolbar on top, then the client area.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Panel_ToolBar = new FormToolBar(this, 65);
    layout->addWidget(Panel_ToolBar);
    Panel_Separator_1 = Panel_ToolBar->addPanel(QStringLiteral("Panel_Separator_1"), 1);
    clientArea_ = new QWidget(this);
    clientArea_->setObjectName(QStringLiteral("ClientArea"));
    // Stretch 1 gives the client area all the height the toolbar leaves.
    layout->addWidget(clientArea_, 1);
}
