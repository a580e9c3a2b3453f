// TF_Single_Form5: exit button, Escape and Enter.
#include "forms/TF_Single_Form5.h"

#include "forms/EnterNavigation.h"
#include "platform/ui/Application.h"

// The size limits are lifted so the window can be resized; it starts at 398 x 210.
TF_Single_Form5::TF_Single_Form5(QWidget *parent) : TF_Global_Form5(parent)
{
    setObjectName(QStringLiteral("F_Single_Form5"));
    // Sizeable, with system menu and minimise box.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(398, 210);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    setKeyPreview(true);

    B_Sair = Panel_ToolBar->addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                                      QStringLiteral("Fechar a tela"));
    B_Sair->onClick = [this](QObject *sender) { B_SairClick(sender); };

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = PopupMenu3->addAction(QStringLiteral("&Sair"));
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    Sair1->setShortcutContext(Qt::WindowShortcut);
    addAction(Sair1);  // the shortcut works anywhere in the form
    setContextMenuPolicy(Qt::ActionsContextMenu);
    // Escape and the context-menu item both go through Sair1Click, which clicks B_Sair, so they do
    // whatever the button is bound to.
    ui::connectGuarded(Sair1, &QAction::triggered, this, [this]() { Sair1Click(Sair1); });
}

// Called from the destructor, FormDestroy resolves to this class's version, because a derived
// class's override is no longer in effect at that point.
TF_Single_Form5::~TF_Single_Form5() { FormDestroy(); }

void TF_Single_Form5::FormCreate() { ui::Application::instance().processMessages(); }

void TF_Single_Form5::FormKeyPress(QObject *, QChar &key) { EnterNavigation::handle(this, key); }

void TF_Single_Form5::B_SairClick(QObject *) { close(); }

void TF_Single_Form5::Sair1Click(QObject *) { B_Sair->click(); }
