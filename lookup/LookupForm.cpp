// LookupForm: controls, keys and the confirm/cancel paths of the lookups.
#include "lookup/LookupForm.h"

#include "platform/ui/Application.h"
#include "platform/ui/DialogSeam.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>

LookupForm::LookupForm(QWidget *parent, const QString &searchName, const QString &searchCaption,
                       const QString &searchHint)
    : TF_Global_Form5(parent)
{
    setWindowTitle(QStringLiteral("Pesquisa "));
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // With the size limits lifted, this is only the starting size.
    resize(600, 400);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);

    B_OK = Panel_ToolBar->addButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), QString());
    B_Cancela = Panel_ToolBar->addButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), QString());
    searchButton_ = Panel_ToolBar->addButton(searchName, searchCaption, searchHint);
    B_Tabela = Panel_ToolBar->addButton(QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"), QString());
    // Hidden and given no onClick handler.
    B_Tabela->hide();
    B_OK->onClick = [this](QObject *sender) { B_OKClick(sender); };
    B_Cancela->onClick = [this](QObject *sender) { B_CancelaClick(sender); };
    searchButton_->onClick = [this](QObject *) { search(); };

    clientColumn_ = new QVBoxLayout(clientArea());
    clientColumn_->setContentsMargins(4, 4, 4, 4);
    Panel1 = new QWidget(clientArea());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    panelRow_ = new QHBoxLayout(Panel1);
    panelRow_->setContentsMargins(0, 0, 0, 0);
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    clientColumn_->addWidget(Panel1);
    DBGrid1 = new DBGrid(clientArea());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The grid reads its cells through this query by moving it.
    DBGrid1->setQuery(&Query);
    QFont titleFont = DBGrid1->view()->horizontalHeader()->font();
    titleFont.setBold(true);
    DBGrid1->view()->horizontalHeader()->setFont(titleFont);
    // Stretch 1 gives the grid all the height the search panel does not use.
    clientColumn_->addWidget(DBGrid1, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    OK1 = PopupMenu1->addAction(QStringLiteral("OK"));
    Cancela1 = PopupMenu1->addAction(QStringLiteral("Cancela"));
    Cancela1->setShortcut(QKeySequence(Qt::Key_Escape));
    Localizar1 = PopupMenu1->addAction(searchCaption);
    Localizar1->setShortcut(QKeySequence(Qt::Key_F3));
    // Only these two are added to the form as window shortcuts, so Esc and F3 work wherever the
    // focus is; a disabled Localizar1 makes F3 do nothing.
    for (QAction *a : {Cancela1, Localizar1}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    setContextMenuPolicy(Qt::ActionsContextMenu);
    DBGrid1->view()->setContextMenuPolicy(Qt::ActionsContextMenu);
    DBGrid1->view()->addActions(PopupMenu1->actions());
    // The menu items click the buttons, so menu, key and button all take the same virtual handler.
    ui::connectGuarded(OK1, &QAction::triggered, this, [this]() { B_OK->click(); });
    ui::connectGuarded(Cancela1, &QAction::triggered, this, [this]() { B_Cancela->click(); });
    ui::connectGuarded(Localizar1, &QAction::triggered, this, [this]() { search(); });

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Localizar2 = PopupMenu2->addAction(QStringLiteral("Localizar"));
    Word_Search->setContextMenuPolicy(Qt::ActionsContextMenu);
    Word_Search->addAction(Localizar2);
    ui::connectGuarded(Localizar2, &QAction::triggered, this, [this]() { searchAndGoToGrid(); });

    Word_Search->installEventFilter(this);
    DBGrid1->view()->installEventFilter(this);
    // The double click goes through gridDoubleClick, which clicks B_OK.
    connect(DBGrid1->view(), &QAbstractItemView::doubleClicked, this,
            [this]() { ui::Application::guard(DBGrid1, [this]() { gridDoubleClick(); }); });
}

int LookupForm::currentRow() const
{
    const QModelIndex index = DBGrid1->view()->currentIndex();
    // An invalid index, such as in an empty grid, counts as row 0.
    return index.isValid() ? index.row() : 0;
}

void LookupForm::setCurrentRow(int row)
{
    QAbstractItemModel *model = DBGrid1->view()->model();
    // Rows outside the model, or any row of an empty one, are ignored.
    if (row < 0 || row >= model->rowCount())
        return;
    int column = 0;
    // Selects the first visible column, or column 0 when every column is hidden.
    while (column < model->columnCount() && DBGrid1->view()->isColumnHidden(column))
        ++column;
    DBGrid1->view()->setCurrentIndex(model->index(row, column < model->columnCount() ? column : 0));
}

void LookupForm::B_OKClick(QObject *) { confirm(); }

// Any result other than mrOk makes openLookup return null.
void LookupForm::B_CancelaClick(QObject *) { done(ui::mrCancel); }

void LookupForm::gridDoubleClick() { B_OK->click(); }

void LookupForm::openQuery(bool bindColumns)
{
    try {
        Query.open();
    } catch (...) {
        // Refreshed before rethrowing, so the grid does not keep showing rows from before the
        // failed open.
        DBGrid1->refresh();
        throw;
    }
    if (bindColumns) {
        QList<QueryTableModel::Column> columns;
        for (const QString &name : Query.fieldNames())
            columns.append({name, name, Qt::AlignLeft | Qt::AlignVCenter});
        DBGrid1->setColumns(columns);
    }
    DBGrid1->refresh();
    // The hook runs before the move to the first row.
    QueryAfterOpen();
    setCurrentRow(0);
}

void LookupForm::confirm()
{
    if (inShow_)
        QTimer::singleShot(0, this, [this]() { done(ui::mrOk); });
    else
        done(ui::mrOk);
}

db::Variant LookupForm::valueAt(int position)
{
    if (!Query.active() || Query.isEmpty() || position < 0 || position >= Query.fieldCount())
        return db::Variant::null();
    // Moves the query to the grid's row, because the query may have been left on another row after
    // the grid painted.
    Query.moveTo(currentRow());
    return Query.field(position).value();
}

void LookupForm::showEvent(QShowEvent *event)
{
    inShow_ = true;
    // The flag is set only while the base handler runs, so confirm defers its close only in that
    // window.
    TF_Global_Form5::showEvent(event);
    inShow_ = false;
}

bool LookupForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == Word_Search) {
                ui::Application::guard(Word_Search, [this]() { searchAndGoToGrid(); });
                // Consumes the key, so Enter in the search box does nothing beyond searching.
                return true;
            }
            if (watched == DBGrid1->view()) {
                // Triggering OK1 goes through its guarded connection to the B_OK click.
                OK1->trigger();
                return true;
            }
        }
    }
    return TF_Global_Form5::eventFilter(watched, event);
}

void LookupForm::searchAndGoToGrid()
{
    // The grid takes the focus also when the search ends silently on
    // several rows: that is exactly when the user goes on to pick one.
    struct FocusGrid {
        LookupForm *form;
        ~FocusGrid()
        {
            // Runs after search() even when it ends silently; it is skipped once the dialog has
            // closed, as after a single-row confirm outside the show handler.
            if (form->isVisible())
                form->DBGrid1->view()->setFocus();
        }
    } focusGrid{this};
    search();
}
