// TF_Preview: controls, their wiring and the keys of the page field.
#include "forms/TF_Preview.h"

#include "forms/TNumEdit.h"
#include "platform/report/ProductionCancelled.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/SpeedButton.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Builds a toolbar button with a standard style icon. An empty caption gives an icon-only button,
// as the four pagination buttons use; any other caption is shown under the icon. The height is
// fixed at 50, and the callers change it where a smaller button is needed.
ui::SpeedButton *speedButton(QWidget *parent, const QString &name, const QString &caption, const QString &hint,
                             QStyle::StandardPixmap icon)
{
    auto *b = new ui::SpeedButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(hint);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
    b->setFixedHeight(50);
    // Clicking a button leaves the focus where it was, usually in the page field. That field's
    // enter and exit handlers therefore do not run on every click.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Creates an action owned by the form and puts it both in the popup menu and on the form. The
// shortcut then fires while the menu is closed.
QAction *menuItem(QWidget *form, QMenu *menu, const QString &name, const QString &caption, const QKeySequence &key)
{
    auto *a = new QAction(caption, form);
    a->setObjectName(name);
    a->setShortcut(key);
    // The shortcut fires anywhere inside this window, but not from other windows.
    a->setShortcutContext(Qt::WindowShortcut);
    menu->addAction(a);
    // On the form as well, so the shortcut works without opening the menu.
    form->addAction(a);
    return a;
}

}  // namespace

TF_Preview::TF_Preview(QWidget *parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("F_Preview"));
    setWindowTitle(QStringLiteral("Visualização"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    resize(979, 692);
    setScreenCentered(true);
    setWindowState(Qt::WindowMaximized);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(55);
    ToolBar1->setStyleSheet(QStringLiteral("QToolBar { border-bottom: 1px solid palette(mid); }"));

    B_Sair = speedButton(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                         QStringLiteral("Fechar a janela"), QStyle::SP_DialogCloseButton);
    B_Imprime = speedButton(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                            QStringLiteral("Imprimir o relatório"), QStyle::SP_FileDialogDetailedView);

    Panel2 = new QGroupBox(QStringLiteral("Paginação"), ToolBar1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    SpeedButton3 = speedButton(Panel2, QStringLiteral("SpeedButton3"), QString(), QStringLiteral("Primeira página"),
                               QStyle::SP_MediaSkipBackward);
    SpeedButton4 = speedButton(Panel2, QStringLiteral("SpeedButton4"), QString(), QStringLiteral("Página anterior"),
                               QStyle::SP_MediaSeekBackward);
    NumEdit1 = new TNumEdit(Panel2);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    NumEdit1->setAlignment(TAlignment::taCenter);
    NumEdit1->setDecimals(0);
    NumEdit1->setValue(1);
    NumEdit1->setFixedWidth(60);
    SpeedButton5 = speedButton(Panel2, QStringLiteral("SpeedButton5"), QString(), QStringLiteral("Próxima página"),
                               QStyle::SP_MediaSeekForward);
    SpeedButton6 = speedButton(Panel2, QStringLiteral("SpeedButton6"), QString(), QStringLiteral("Última página"),
                               QStyle::SP_MediaSkipForward);
    for (ui::SpeedButton *b : {SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6})
        b->setFixedHeight(26);
    // The group keeps its own width and does not stretch along the toolbar.
    Panel2->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto *pages = new QHBoxLayout(Panel2);
    pages->setContentsMargins(4, 0, 4, 2);
    pages->addWidget(SpeedButton3);
    pages->addWidget(SpeedButton4);
    pages->addWidget(NumEdit1);
    pages->addWidget(SpeedButton5);
    pages->addWidget(SpeedButton6);

    Panel3 = new QGroupBox(QStringLiteral("Zoom"), ToolBar1);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    AdrockComboBox1 = new QComboBox(Panel3);
    AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
    AdrockComboBox1->setToolTip(QStringLiteral("Zoom"));
    AdrockComboBox1->setEditable(false);
    // The order matters. FormShow selects index 0, which must match the viewer's starting
    // page-width zoom. AdrockComboBox1Change recognises each choice by these exact texts.
    AdrockComboBox1->addItems({QStringLiteral("Largura da Página"), QStringLiteral("Página Inteira"),
                               QStringLiteral("Tamanho Normal"), QStringLiteral("10%"), QStringLiteral("25%"),
                               QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"),
                               QStringLiteral("150%")});
    Panel3->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto *zoom = new QHBoxLayout(Panel3);
    zoom->setContentsMargins(4, 0, 4, 2);
    zoom->addWidget(AdrockComboBox1);

    ToolBar1->addWidget(B_Sair);
    ToolBar1->addWidget(B_Imprime);
    ToolBar1->addSeparator();
    ToolBar1->addWidget(Panel2);
    ToolBar1->addWidget(Panel3);

    ppViewer1 = new report::ReportViewer(this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    ppViewer1->setDeadSpace(30);
    ppViewer1->setPageColor(palette().color(QPalette::Base));
    ppViewer1->setBackgroundColor(palette().color(QPalette::Dark));
    ppViewer1->setZoomSetting(report::ReportViewer::ZoomSetting::PageWidth);
    // The viewer never takes the focus. Arrow and page keys reach it through the page field's
    // event filter (NumEdit1KeyDown).
    ppViewer1->setFocusPolicy(Qt::NoFocus);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(15);
    L_Status = new QLabel(QStringLiteral("..."), Panel1);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    auto *status = new QHBoxLayout(Panel1);
    status->setContentsMargins(4, 0, 4, 0);
    status->addWidget(L_Status);

    // The groups of the report, to jump to; shown once the report has any.
    TV_Grupos = new QTreeWidget(this);
    TV_Grupos->setObjectName(QStringLiteral("TV_Grupos"));
    TV_Grupos->setHeaderLabel(QStringLiteral("Grupos"));
    TV_Grupos->setToolTip(QStringLiteral("Ir para o grupo"));
    TV_Grupos->setFixedWidth(220);
    TV_Grupos->setRootIsDecorated(true);
    TV_Grupos->header()->setStretchLastSection(true);
    TV_Grupos->hide();

    // The find bar, under the pages; Ctrl+F shows it.
    PanelLocalizar = new QWidget(this);
    PanelLocalizar->setObjectName(QStringLiteral("PanelLocalizar"));
    L_Localizar = new QLabel(QStringLiteral("Localizar:"), PanelLocalizar);
    L_Localizar->setObjectName(QStringLiteral("L_Localizar"));
    E_Localizar = new QLineEdit(PanelLocalizar);
    E_Localizar->setObjectName(QStringLiteral("E_Localizar"));
    E_Localizar->setToolTip(QStringLiteral("Texto a localizar nas páginas"));
    E_Localizar->setFixedWidth(240);
    L_Localizar->setBuddy(E_Localizar);
    B_LocalizarAnterior = speedButton(PanelLocalizar, QStringLiteral("B_LocalizarAnterior"), QStringLiteral("Anterior"),
                                      QStringLiteral("Localizar a ocorrência anterior"), QStyle::SP_ArrowUp);
    B_LocalizarProxima = speedButton(PanelLocalizar, QStringLiteral("B_LocalizarProxima"), QStringLiteral("Próxima"),
                                     QStringLiteral("Localizar a próxima ocorrência"), QStyle::SP_ArrowDown);
    for (ui::SpeedButton *b : {B_LocalizarAnterior, B_LocalizarProxima}) {
        b->setFixedHeight(24);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    auto *find = new QHBoxLayout(PanelLocalizar);
    find->setContentsMargins(4, 2, 4, 2);
    find->addWidget(L_Localizar);
    find->addWidget(E_Localizar);
    find->addWidget(B_LocalizarAnterior);
    find->addWidget(B_LocalizarProxima);
    find->addStretch(1);
    PanelLocalizar->hide();

    auto *pagesAndGroups = new QHBoxLayout;
    pagesAndGroups->setContentsMargins(0, 0, 0, 0);
    pagesAndGroups->setSpacing(0);
    pagesAndGroups->addWidget(TV_Grupos);
    // The viewer takes all the width the outline panel leaves. While the panel is hidden, the
    // viewer gets the full width.
    pagesAndGroups->addWidget(ppViewer1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addLayout(pagesAndGroups, 1);
    // The find bar sits between the pages and the status line and stays hidden until
    // Localizar1Click shows it.
    layout->addWidget(PanelLocalizar);
    layout->addWidget(Panel1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Imprime1 = menuItem(this, PopupMenu1, QStringLiteral("Imprime1"), QStringLiteral("Imprime"),
                        QKeySequence(Qt::CTRL | Qt::Key_P));
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N1"));
    Irparapgina1 = menuItem(this, PopupMenu1, QStringLiteral("Irparapgina1"), QStringLiteral("Ir para página ..."),
                            QKeySequence(Qt::CTRL | Qt::Key_G));
    Zoom1 = menuItem(this, PopupMenu1, QStringLiteral("Zoom1"), QStringLiteral("Zoom"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    Localizar1 = menuItem(this, PopupMenu1, QStringLiteral("Localizar1"), QStringLiteral("Localizar ..."),
                          QKeySequence(Qt::CTRL | Qt::Key_F));
    LocalizarProxima1 = menuItem(this, PopupMenu1, QStringLiteral("LocalizarProxima1"), QStringLiteral("Localizar próxima"),
                                 QKeySequence(Qt::Key_F3));
    LocalizarAnterior1 = menuItem(this, PopupMenu1, QStringLiteral("LocalizarAnterior1"),
                                  QStringLiteral("Localizar anterior"), QKeySequence(Qt::SHIFT | Qt::Key_F3));
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N3"));
    Sair1 = menuItem(this, PopupMenu1, QStringLiteral("Sair1"), QStringLiteral("Sair"), QKeySequence(Qt::Key_Escape));
    // A right click anywhere on the form pops the menu up at the click point.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(mapToGlobal(at)); });

    // The page field comes first in tab order, then the zoom combo.
    setTabOrder(NumEdit1, AdrockComboBox1);
    // Tab order runs page field, zoom combo, outline, find field.
    setTabOrder(AdrockComboBox1, TV_Grupos);
    setTabOrder(TV_Grupos, E_Localizar);

    // Menu items, the zoom combo and the viewer's signals end every
    // exception in the application's handler; the window stays open.
    auto guarded = [this](void (TF_Preview::*handler)(QObject *)) {
        return [this, handler](QObject *sender) {
            ui::Application::guard(sender, [&]() { (this->*handler)(sender); });
        };
    };
    // Speed buttons run their handlers under the guard themselves.
    B_Sair->onClick = [this](QObject *s) { B_SairClick(s); };
    B_Imprime->onClick = [this](QObject *s) { B_ImprimeClick(s); };
    SpeedButton3->onClick = [this](QObject *s) { SpeedButton3Click(s); };
    SpeedButton4->onClick = [this](QObject *s) { SpeedButton4Click(s); };
    SpeedButton5->onClick = [this](QObject *s) { SpeedButton5Click(s); };
    SpeedButton6->onClick = [this](QObject *s) { SpeedButton6Click(s); };
    NumEdit1->OnEnter = [this](QObject *sender) { NumEdit1Enter(sender); };
    NumEdit1->OnExit = [this](QObject *sender) { NumEdit1Exit(sender); };
    // The field's keys go through eventFilter first, which routes them to NumEdit1KeyDown.
    NumEdit1->installEventFilter(this);
    // Each action passes itself as the sender of its handler.
    connect(Imprime1, &QAction::triggered, this, [this, g = guarded(&TF_Preview::Imprime1Click)]() { g(Imprime1); });
    connect(Irparapgina1, &QAction::triggered, this,
            [this, g = guarded(&TF_Preview::Irparapgina1Click)]() { g(Irparapgina1); });
    connect(Zoom1, &QAction::triggered, this, [this, g = guarded(&TF_Preview::Zoom1Click)]() { g(Zoom1); });
    connect(Sair1, &QAction::triggered, this, [this, g = guarded(&TF_Preview::Sair1Click)]() { g(Sair1); });
    connect(Localizar1, &QAction::triggered, this, [this, g = guarded(&TF_Preview::Localizar1Click)]() { g(Localizar1); });
    connect(LocalizarProxima1, &QAction::triggered, this,
            [this, g = guarded(&TF_Preview::LocalizarProxima1Click)]() { g(LocalizarProxima1); });
    connect(LocalizarAnterior1, &QAction::triggered, this,
            [this, g = guarded(&TF_Preview::LocalizarAnterior1Click)]() { g(LocalizarAnterior1); });
    // The find buttons reuse the F3 and Shift+F3 handlers, including opening the bar when the text
    // is empty.
    B_LocalizarProxima->onClick = [this](QObject *s) { LocalizarProxima1Click(s); };
    B_LocalizarAnterior->onClick = [this](QObject *s) { LocalizarAnterior1Click(s); };
    // Enter and Esc in the find field are handled in eventFilter.
    E_Localizar->installEventFilter(this);
    connect(ppViewer1, &report::ReportViewer::outlineChanged, this,
            [this, g = guarded(&TF_Preview::ppViewer1OutlineChange)]() { g(ppViewer1); });
    // A mouse click and activation (Enter or double click) both jump to the group.
    const auto jump = [this](QTreeWidgetItem *item) {
        ui::Application::guard(TV_Grupos, [&]() { TV_GruposClick(item); });
    };
    connect(TV_Grupos, &QTreeWidget::itemClicked, this, jump);
    connect(TV_Grupos, &QTreeWidget::itemActivated, this, jump);
    // Keyboard and mouse choices alike; FormShow selects without it.
    connect(AdrockComboBox1, &QComboBox::currentIndexChanged, this,
            [this, g = guarded(&TF_Preview::AdrockComboBox1Change)]() { g(AdrockComboBox1); });
    connect(ppViewer1, &report::ReportViewer::pageChanged, this,
            [this, g = guarded(&TF_Preview::ppViewer1PageChange)]() { g(ppViewer1); });
    connect(ppViewer1, &report::ReportViewer::statusChanged, this,
            [this, g = guarded(&TF_Preview::ppViewer1StatusChange)]() { g(ppViewer1); });
}

void TF_Preview::attachReport(report::Report &report) { ppViewer1->setReport(&report); }

void TF_Preview::Execute(report::Report &report)
{
    attachReport(report);
    // Returns only once the window has closed. With a production running, that is after
    // closeEvent's deferred close has run.
    ui::showModal(*this);
}

void TF_Preview::FormShow()
{
    // Resetting the flag makes each showing generate the report again, the first time the focus
    // enters the page field.
    Executed = false;
    // Programmatic: the change handler does not run, and the viewer already
    // starts at page width.
    const QSignalBlocker block(AdrockComboBox1);
    AdrockComboBox1->setCurrentIndex(0);
    // Tab-reason focus makes the field run its OnEnter, NumEdit1Enter, which starts the
    // generation.
    NumEdit1->setFocus(Qt::TabFocusReason);
}

void TF_Preview::NumEdit1Enter(QObject *)
{
    // The focus may leave the field and come back while the report is
    // still being laid out: that is not a second generation.
    if (Executed || ppViewer1->isGenerating())
        return;
    // generate() keeps the event loop running, so the form can be destroyed during it. The guarded
    // pointer becomes null in that case.
    const QPointer<TF_Preview> self(this);
    // A close asked for during the production happens once it is over,
    // whether it finished, was cancelled by that close, or failed (the
    // failure still reaches the exception handler); and from the event
    // loop, not here: the dialog sends this focus from inside show(), and
    // a modal dialog closed before its loop starts would never end it.
    struct CloseIfAsked {
        // Holds a reference to self, so the destructor sees a null pointer if the form is gone and
        // touches nothing.
        const QPointer<TF_Preview> &form;
        ~CloseIfAsked()
        {
            // The destructor runs on every exit from this function: normal return, the
            // cancellation return, or another exception unwinding through here. It clears the flag
            // so the close is queued once.
            if (form && form->closeWhenGenerated_) {
                form->closeWhenGenerated_ = false;
                // Queued, so the close runs from the event loop after this handler and show() have
                // returned.
                QMetaObject::invokeMethod(form.data(), &QWidget::close, Qt::QueuedConnection);
            }
        }
    } closeIfAsked{self};
    // Cancellation surfaces as ProductionCancelled, which closeEvent brings about by calling
    // cancel(). Any other exception propagates to the guard.
    try {
        ppViewer1->generate();
    } catch (const report::ProductionCancelled &) {
        // Only closing the window cancels, and the user knows it did.
        return;
    }
    // Skipped when the form was destroyed while generating.
    if (self)
        Executed = true;
}

void TF_Preview::NumEdit1Exit(QObject *)
{
    // The field's value is rounded to the nearest page: 3.6 goes to page 4, 3.4 to page 3.
    ppViewer1->gotoPage(int(std::lround(NumEdit1->Value())));
}

bool TF_Preview::NumEdit1KeyDown(QObject *Sender, int key, Qt::KeyboardModifiers shift)
{
    QScrollBar *v = ppViewer1->verticalScrollBar();
    QScrollBar *h = ppViewer1->horizontalScrollBar();
    // Ignores the keypad flag, so Ctrl with a keypad Home or End still counts. Ctrl+Shift does not
    // count, so Ctrl+Shift+Home only scrolls to the top.
    const bool ctrlAlone = (shift & ~Qt::KeypadModifier) == Qt::ControlModifier;
    switch (key) {
    // Enter jumps to the typed page at once, the same as leaving the field.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        NumEdit1Exit(Sender);
        return true;
    // The arrows scroll the viewer by one step. The field never sees them, so they do not move its
    // cursor.
    case Qt::Key_Down:
        v->setValue(v->value() + v->singleStep());
        return true;
    case Qt::Key_Up:
        v->setValue(v->value() - v->singleStep());
        return true;
    case Qt::Key_Right:
        h->setValue(h->value() + h->singleStep());
        return true;
    case Qt::Key_Left:
        h->setValue(h->value() - h->singleStep());
        return true;
    case Qt::Key_PageDown:
        // At the bottom of a page, Page Down goes on to the top of the next.
        if (v->value() >= v->maximum()) {
            ppViewer1->nextPage();
            v->setValue(0);
        } else {
            v->setValue(v->value() + 10 * v->singleStep());
        }
        return true;
    case Qt::Key_PageUp:
        // At the top of a page, Page Up shows the previous page scrolled to its bottom.
        if (v->value() <= 0) {
            ppViewer1->priorPage();
            v->setValue(v->maximum());
        } else {
            v->setValue(v->value() - 10 * v->singleStep());
        }
        return true;
    case Qt::Key_Home:
        // Ctrl+Home goes to the first page. Plain Home, or any other modifier mix, scrolls to the
        // top of the current page.
        if (ctrlAlone)
            ppViewer1->firstPage();
        else
            v->setValue(0);
        return true;
    case Qt::Key_End:
        if (ctrlAlone)
            ppViewer1->lastPage();
        else
            v->setValue(v->maximum());
        return true;
    default:
        // False lets the field handle the key itself, for example digits.
        return false;
    }
}

bool TF_Preview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == E_Localizar) {
        // Esc in the find field closes the bar, not the window.
        if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            event->accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Escape) {
                // Esc hides the bar and returns the focus to the page field; the window stays
                // open.
                ui::Application::guard(E_Localizar, [&]() { FecharLocalizar(E_Localizar); });
                return true;
            }
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // Shift+Enter searches backwards, plain Enter forwards.
                const bool back = key->modifiers() & Qt::ShiftModifier;
                ui::Application::guard(E_Localizar, [&]() {
                    back ? LocalizarAnterior1Click(E_Localizar) : LocalizarProxima1Click(E_Localizar);
                });
                return true;
            }
        }
    }
    if (watched == NumEdit1 && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        bool handled = false;
        // If the handler throws, guard ends the exception and handled stays false, so the key
        // falls through to the base filter.
        ui::Application::guard(NumEdit1, [&]() { handled = NumEdit1KeyDown(NumEdit1, key->key(), key->modifiers()); });
        if (handled)
            return true;
    }
    // Events not handled above go to the base form's filter.
    return ui::Form::eventFilter(watched, event);
}

void TF_Preview::closeEvent(QCloseEvent *event)
{
    // While a production runs, the close is refused and the production cancelled. NumEdit1Enter's
    // unwinding sees closeWhenGenerated_ and queues the real close.
    if (ppViewer1->isGenerating()) {
        ppViewer1->cancel();
        closeWhenGenerated_ = true;
        event->ignore();
        return;
    }
    ui::Form::closeEvent(event);
}

// Keeps the page field showing the page the viewer is on, whichever control moved it.
void TF_Preview::ppViewer1PageChange(QObject *) { NumEdit1->setValue(ppViewer1->absolutePageNo()); }

void TF_Preview::ppViewer1StatusChange(QObject *) { L_Status->setText(ppViewer1->status()); }

void TF_Preview::AdrockComboBox1Change(QObject *)
{
    using Zoom = report::ReportViewer::ZoomSetting;
    const QString text = AdrockComboBox1->currentText();
    // Choices are recognised by their Portuguese texts, which must match the items added in the
    // constructor.
    if (text == QStringLiteral("Largura da Página")) {
        ppViewer1->setZoomSetting(Zoom::PageWidth);
    } else if (text == QStringLiteral("Página Inteira")) {
        ppViewer1->setZoomSetting(Zoom::WholePage);
    } else if (text == QStringLiteral("Tamanho Normal")) {
        ppViewer1->setZoomPercentage(100);
    } else {
        // For "50%" the loop finds p = 50. A text matching none of the choices leaves the zoom
        // unchanged.
        static const int percents[] = {10, 25, 50, 75, 100, 150};
        for (int p : percents)
            if (text == QStringLiteral("%1%").arg(p))
                ppViewer1->setZoomPercentage(p);
    }
    // The focus goes back to the page field, so the navigation keys work again after a zoom
    // choice.
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TF_Preview::SpeedButton3Click(QObject *) { ppViewer1->firstPage(); }
void TF_Preview::SpeedButton4Click(QObject *) { ppViewer1->priorPage(); }
void TF_Preview::SpeedButton5Click(QObject *) { ppViewer1->nextPage(); }
void TF_Preview::SpeedButton6Click(QObject *) { ppViewer1->lastPage(); }
void TF_Preview::B_ImprimeClick(QObject *) { ppViewer1->print(); }
void TF_Preview::B_SairClick(QObject *) { close(); }
void TF_Preview::Imprime1Click(QObject *) { B_Imprime->click(); }
void TF_Preview::Sair1Click(QObject *) { B_Sair->click(); }
void TF_Preview::Irparapgina1Click(QObject *) { NumEdit1->setFocus(Qt::ShortcutFocusReason); }
void TF_Preview::Zoom1Click(QObject *) { AdrockComboBox1->setFocus(Qt::ShortcutFocusReason); }
void TF_Preview::SpeedButton1Click(QObject *) { ppViewer1->print(); }
void TF_Preview::SpeedButton2Click(QObject *) { close(); }

void TF_Preview::Localizar1Click(QObject *)
{
    PanelLocalizar->show();
    E_Localizar->setFocus(Qt::ShortcutFocusReason);
    E_Localizar->selectAll();
}

void TF_Preview::LocalizarProxima1Click(QObject *)
{
    // F3 before any text was given opens the bar to type it.
    if (E_Localizar->text().isEmpty()) {
        Localizar1Click(LocalizarProxima1);
        return;
    }
    ppViewer1->find(E_Localizar->text());
}

void TF_Preview::LocalizarAnterior1Click(QObject *)
{
    if (E_Localizar->text().isEmpty()) {
        Localizar1Click(LocalizarAnterior1);
        return;
    }
    // The true argument searches backwards.
    ppViewer1->find(E_Localizar->text(), true);
}

void TF_Preview::FecharLocalizar(QObject *)
{
    PanelLocalizar->hide();
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TF_Preview::ppViewer1OutlineChange(QObject *)
{
    const auto &entries = ppViewer1->outline();
    // Fewer entries than already listed means a new production started. The tree and the level
    // table are rebuilt from the first entry.
    if (entries.size() < gruposListed_) {
        TV_Grupos->clear();
        lastAtLevel_.clear();
        gruposListed_ = 0;
    }
    // Only entries added since the last call are listed, because gruposListed_ counts those
    // already in the tree.
    for (; gruposListed_ < entries.size(); ++gruposListed_) {
        const report::PageStore::Entry &e = entries[gruposListed_];
        // Under the last entry of a lower level; a skipped level hangs on
        // the nearest one above it.
        QTreeWidgetItem *parent = nullptr;
        // Example: with items only at level 0, an entry at level 2 starts at min(2, 1) - 1 = 0 and
        // hangs on the level-0 item. A level-0 entry starts at -1 and becomes a top-level item.
        for (int level = std::min<int>(e.entry.level, int(lastAtLevel_.size())) - 1; level >= 0 && !parent; --level)
            parent = lastAtLevel_[size_t(level)];
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TV_Grupos);
        item->setText(0, e.entry.title);
        item->setToolTip(0, QStringLiteral("Página %1").arg(e.page));
        item->setData(0, Qt::UserRole, e.page);
        item->setData(0, Qt::UserRole + 1, double(e.entry.y));
        // Resizing to level + 1 also drops deeper slots. After a level-0 entry, a later level-2
        // entry cannot hang on a stale item from the previous group.
        lastAtLevel_.resize(size_t(e.entry.level) + 1, nullptr);
        lastAtLevel_[size_t(e.entry.level)] = item;
    }
    // The panel appears only while the report has at least one outline entry.
    TV_Grupos->setVisible(!entries.empty());
}

void TF_Preview::TV_GruposClick(QTreeWidgetItem *item)
{
    if (!item)
        return;
    // Reads the page and vertical position stored by ppViewer1OutlineChange under UserRole and
    // UserRole + 1.
    ppViewer1->showPosition(item->data(0, Qt::UserRole).toInt(), item->data(0, Qt::UserRole + 1).toDouble());
}
