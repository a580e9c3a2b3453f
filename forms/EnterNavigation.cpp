// EnterNavigation: tab order walk and grid column step.
#include "forms/EnterNavigation.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

void focusNextControl(QWidget *form, QWidget *from)
{
    // Walks the focus chain once around from the starting widget and stops when it gets back to
    // it, so it cannot loop. It takes the first visible, enabled, tab-focusable descendant of
    // form; if none is found, the focus stays where it was.
    for (QWidget *w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
        if (w != form && form->isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void nextColumn(QAbstractItemView *grid)
{
    QAbstractItemModel *model = grid->model();
    if (!model || model->columnCount() == 0)
        return;
    const QModelIndex current = grid->currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    // The column wraps: with 6 columns and column 5 current, (5 + 1) % 6 gives 0. With no current
    // cell it starts at row 0, column 0.
    const int column = current.isValid() ? (current.column() + 1) % model->columnCount() : 0;
    // An empty model leaves the current cell unchanged.
    if (row < model->rowCount())
        grid->setCurrentIndex(model->index(row, column));
}

}  // namespace

void EnterNavigation::handle(QWidget *form, QChar &key)
{
    // Only a carriage return is handled; any other key passes untouched.
    if (key != QChar(13))
        return;
    QWidget *active = QApplication::focusWidget();
    if (!active || !(active == form || form->isAncestorOf(active)))
        return;
    // A cell editor of a grid has the focus inside the grid: look at the
    // ancestors too.
    for (QWidget *w = active; w && w != form; w = w->parentWidget()) {
        // Ancestors are checked from the focused widget upward, and the first memo or grid found
        // decides.
        if (qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QTextEdit *>(w))
            return;
        if (auto *grid = qobject_cast<QAbstractItemView *>(w)) {
            nextColumn(grid);
            return;
        }
    }
    // The key is cleared only on the path that moves to the next control.
    key = QChar();
    focusNextControl(form, active);
}
