// QueryTableModel: counts the rows once per refresh, reads cells on demand.
#include "forms/QueryTableModel.h"

#include "platform/db/Query.h"

QueryTableModel::QueryTableModel(QObject *parent) : QAbstractTableModel(parent) {}

void QueryTableModel::setQuery(db::Query *query)
{
    query_ = query;
    // A new query is counted at once, so the footer update that follows sees the right count.
    refresh();
}

void QueryTableModel::setColumns(const QList<Column> &columns)
{
    beginResetModel();
    columns_ = columns;
    endResetModel();
}

void QueryTableModel::refresh()
{
    beginResetModel();
    // The row count is read once here. It changes only on the next refresh, even if the query is
    // reopened with other rows.
    rows_ = query_ && query_->active() ? query_->recordCount() : 0;
    endResetModel();
}

int QueryTableModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : rows_; }

int QueryTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant QueryTableModel::data(const QModelIndex &index, int role) const
{
    // Only display text is served; cells past the counted rows, or of a closed query, are empty.
    if (role != Qt::DisplayRole || !index.isValid() || !query_ || !query_->active() || index.row() >= rows_)
        return {};
    // Moves the query's current record to the row being drawn, so painting the grid changes which
    // record any other reader of the query sees as current.
    query_->moveTo(index.row());
    db::Field *field = query_->findField(columns_.at(index.column()).fieldName);
    // A column whose field the query lacks shows an empty cell.
    return field ? QVariant(field->displayText()) : QVariant();
}

QVariant QueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and out-of-range sections are left to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return columns_.at(section).caption;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(columns_.at(section).titleAlignment);
    return {};
}
