// DBGrid: a QTableView with a footer label.
#include "forms/DBGrid.h"

#include <QHeaderView>
#include <QVBoxLayout>

// The table sits above the footer in a layout with no margins or spacing. The footer stays hidden
// until setFooterFormat is given a non-empty function.
DBGrid::DBGrid(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    view_ = new QTableView(this);
    model_ = new QueryTableModel(this);
    view_->setModel(model_);
    view_->setSelectionBehavior(QAbstractItemView::SelectItems);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Row height is the font height plus 6 pixels.
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 6);
    view_->verticalHeader()->hide();
    view_->horizontalHeader()->setSectionsClickable(true);
    layout->addWidget(view_);
    footer_ = new QLabel(this);
    footer_->setObjectName(QStringLiteral("Footer"));
    footer_->setContentsMargins(4, 2, 4, 2);
    footer_->hide();
    layout->addWidget(footer_);
    // Focusing the grid widget hands the focus to the table.
    setFocusProxy(view_);
    connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { emit titleClicked(column(section)); });
}

DBGridColumn DBGrid::column(int index) const
{
    DBGridColumn c;
    c.grid = const_cast<DBGrid *>(this);
    c.index = index;
    // An out-of-range index, such as -1, keeps its index but gets an empty fieldName.
    if (index >= 0 && index < model_->columns().size())
        c.fieldName = model_->columns().at(index).fieldName;
    return c;
}

void DBGrid::refresh()
{
    model_->refresh();
    updateFooter();
}

void DBGrid::setFooterFormat(std::function<QString(int rows)> format)
{
    footerFormat_ = std::move(format);
    // An empty function hides the footer again.
    footer_->setVisible(static_cast<bool>(footerFormat_));
    updateFooter();
}

void DBGrid::updateFooter()
{
    if (footerFormat_)
        footer_->setText(footerFormat_(model_->rowCount()));
}
