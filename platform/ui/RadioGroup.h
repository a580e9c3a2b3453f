// A radio group: a framed box with a caption and a set of exclusive items
// laid out in columns (filled row by row), each with a caption and a value.
// ItemIndex() is the checked item, -1 for none.
//
// OnChange runs whenever the item index changes: when the user picks an
// item (click, arrow keys, the item's shortcut) and when the program sets
// the index.  It does not run when the index is set to the one it already
// is.  It runs under Application::guard with the group as sender.
//
// In the tab order the group is one stop, the checked item; the arrow keys
// move between items (and check them).  A form may place controls of its
// own beside the items: grid() is the box's layout, whose columns after
// the items' columns are free.
#pragma once

#include <QGroupBox>
#include <QList>
#include <QVariant>

#include <functional>

class QGridLayout;
class QRadioButton;

namespace ui {

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    using NotifyEvent = std::function<void(QObject *sender)>;

    explicit RadioGroup(QWidget *parent = nullptr);
    RadioGroup(const QString &caption, QWidget *parent);

    // Appends an item; returns its button (named "<group>_<index>").
    QRadioButton *addItem(const QString &caption, const QVariant &value = QVariant());
    int count() const { return static_cast<int>(items_.size()); }
    QRadioButton *item(int index) const { return items_.value(index); }
    QVariant value(int index) const { return values_.value(index); }
    // The value of the checked item; invalid when none is checked.
    QVariant Value() const { return value(ItemIndex()); }

    // Items are laid out in this many columns, filled row by row (1 by
    // default).  Set before adding items.
    void setColumns(int columns) { columns_ = columns < 1 ? 1 : columns; }
    int columns() const { return columns_; }

    int ItemIndex() const { return index_; }
    void setItemIndex(int index);

    QGridLayout *grid() const { return grid_; }

    NotifyEvent OnChange;

private:
    void checked(int index);
    void updateTabStops();

    QGridLayout *grid_;
    QList<QRadioButton *> items_;
    QList<QVariant> values_;
    int columns_ = 1;
    int index_ = -1;
};

}  // namespace ui
