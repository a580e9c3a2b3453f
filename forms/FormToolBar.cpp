// FormToolBar: fixed heights, buttons appended left to right.
#include "forms/FormToolBar.h"

#include <QVBoxLayout>

FormToolBar::FormToolBar(QWidget *parent, int buttonWidth) : QFrame(parent), buttonWidth_(buttonWidth)
{
    setObjectName(QStringLiteral("Panel_ToolBar"));
    // 37 is the sum of the three strips below, 5 + 29 + 3, which stack with no margins or spacing.
    setFixedHeight(37);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *top = new QWidget(this);
    top->setObjectName(QStringLiteral("Panel_TopToolBar"));
    top->setFixedHeight(5);
    column->addWidget(top);

    toolBar_ = new QWidget(this);
    toolBar_->setObjectName(QStringLiteral("ToolBar1"));
    toolBar_->setFixedHeight(29);
    row_ = new QHBoxLayout(toolBar_);
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(0);
    // The trailing stretch keeps items at the left. Each add inserts at count() - 1, just before
    // the stretch, so items appear left to right in call order.
    row_->addStretch(1);
    column->addWidget(toolBar_);

    auto *bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel_Panel"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setLineWidth(1);
    bevel->setMidLineWidth(1);
    bevel->setFixedHeight(3);
    column->addWidget(bevel);
}

ui::SpeedButton *FormToolBar::addButton(const QString &name, const QString &caption, const QString &hint)
{
    auto *b = new ui::SpeedButton(toolBar_);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Every button has the width given to the constructor and a height of 26, which fits the
    // 29-pixel row.
    b->setFixedSize(buttonWidth_, 26);
    b->setFont(QFont(QStringLiteral("MS Sans Serif"), 8, QFont::Bold));
    QPalette pal = b->palette();
    pal.setColor(QPalette::ButtonText, QColor(0, 0, 128));  // navy
    b->setPalette(pal);
    b->setCursor(Qt::PointingHandCursor);
    // Inserting before the last item keeps the stretch at the end.
    row_->insertWidget(row_->count() - 1, b);
    return b;
}

QWidget *FormToolBar::addDivider(const QString &name)
{
    auto *d = new QFrame(toolBar_);
    d->setObjectName(name);
    d->setFrameShape(QFrame::VLine);
    d->setFrameShadow(QFrame::Sunken);
    // A fixed 8 by 22 frame whose sunken vertical line separates groups of buttons.
    d->setFixedSize(8, 22);
    row_->insertWidget(row_->count() - 1, d);
    return d;
}

QWidget *FormToolBar::addPanel(const QString &name, int width)
{
    auto *p = new QWidget(toolBar_);
    p->setObjectName(name);
    // Only the width is fixed; the height follows the row.
    p->setFixedWidth(width);
    row_->insertWidget(row_->count() - 1, p);
    return p;
}
