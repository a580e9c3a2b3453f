// RadioGroup: items in a grid, one change event for user and program alike.
#include "platform/ui/RadioGroup.h"

#include "platform/ui/Application.h"

#include <QGridLayout>
#include <QRadioButton>

namespace ui {

RadioGroup::RadioGroup(QWidget *parent) : RadioGroup(QString(), parent) {}

RadioGroup::RadioGroup(const QString &caption, QWidget *parent) : QGroupBox(caption, parent)
{
    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(8, 4, 8, 4);
    grid_->setVerticalSpacing(2);
}

QRadioButton *RadioGroup::addItem(const QString &caption, const QVariant &value)
{
    const int index = count();
    auto *button = new QRadioButton(caption, this);
    button->setObjectName(QStringLiteral("%1_%2").arg(objectName()).arg(index));
    // The buttons are exclusive among themselves (they share this parent).
    button->setAutoExclusive(true);
    grid_->addWidget(button, index / columns_, index % columns_);
    items_ << button;
    values_ << value;
    connect(button, &QRadioButton::toggled, this, [this, index](bool on) {
        if (on)
            checked(index);
    });
    updateTabStops();
    return button;
}

void RadioGroup::setItemIndex(int index)
{
    if (index < 0 || index >= count()) {
        if (index_ < 0)
            return;
        // Exclusive buttons cannot all be unchecked one by one.
        QRadioButton *current = items_[index_];
        current->setAutoExclusive(false);
        current->setChecked(false);
        current->setAutoExclusive(true);
        index_ = -1;
        updateTabStops();
        if (OnChange) {
            NotifyEvent handler = OnChange;
            Application::guard(this, [&]() { handler(this); });
        }
        return;
    }
    items_[index]->setChecked(true);  // toggled() reports the change
}

void RadioGroup::checked(int index)
{
    if (index == index_)
        return;
    index_ = index;
    updateTabStops();
    if (OnChange) {
        NotifyEvent handler = OnChange;
        Application::guard(this, [&]() { handler(this); });
    }
}

void RadioGroup::updateTabStops()
{
    // One tab stop for the whole group: the checked item, or the first one
    // while none is checked.  The others still take the focus by click and
    // by the arrow keys.
    const int stop = index_ >= 0 ? index_ : 0;
    for (int i = 0; i < count(); ++i)
        items_[i]->setFocusPolicy(i == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

}  // namespace ui
