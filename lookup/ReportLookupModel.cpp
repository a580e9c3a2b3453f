// ReportLookupModel: check state from "SEL", colour from the active column.
#include "lookup/ReportLookupModel.h"

#include "forms/QueryTableModel.h"
#include "platform/db/Query.h"

#include <QColor>

// The source model is kept besides being set as the proxy's source, because setData writes the
// tick through that model's query rather than through the proxy chain.
ReportLookupModel::ReportLookupModel(QueryTableModel *source, QObject *parent)
    : QIdentityProxyModel(parent), source_(source)
{
    setSourceModel(source);
}

void ReportLookupModel::rowsChanged()
{
    // With no rows, index(0, 0) and index(-1, …) would be invalid, so nothing is emitted;
    // otherwise the whole grid is announced, since any row's "SEL" may have changed.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

QVariant ReportLookupModel::data(const QModelIndex &index, int role) const
{
    // The tick is read from column 0's display text: exactly "1" is checked, any other text,
    // including "0" or empty, is unchecked.
    if (role == Qt::CheckStateRole && checkColumn_ && index.column() == 0)
        return QIdentityProxyModel::data(index, Qt::DisplayRole).toString() == QLatin1String("1") ? Qt::Checked
                                                                                                 : Qt::Unchecked;
    if (role == Qt::ForegroundRole) {
        // With activeColumn_ at -1 every row is black; otherwise any text other than "1" in that
        // column, such as "0" or empty, turns the whole row red.
        const bool inactive = activeColumn_ >= 0 &&
                              QIdentityProxyModel::data(this->index(index.row(), activeColumn_), Qt::DisplayRole)
                                      .toString() != QLatin1String("1");
        return QColor(inactive ? Qt::red : Qt::black);
    }
    return QIdentityProxyModel::data(index, role);
}

bool ReportLookupModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    db::Query *query = source_->query();
    // Only a check-box change on column 0, in selection mode and with an open query, is taken;
    // every other edit returns false and leaves the data as it was.
    if (role != Qt::CheckStateRole || !checkColumn_ || index.column() != 0 || !query || !query->active())
        return false;
    // Moving to the row makes it the query's current record, so the edit below lands on that row
    // and the cursor stays there afterwards.
    query->moveTo(index.row());
    query->edit();
    // Qt::Checked becomes 1; unchecked and partially checked both become 0.
    query->fieldByName(QStringLiteral("SEL"))
        .setValue(db::Variant::fromInteger(value.toInt() == Qt::Checked ? 1 : 0));
    query->post();
    emit dataChanged(index, this->index(index.row(), columnCount() - 1));
    return true;
}

Qt::ItemFlags ReportLookupModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QIdentityProxyModel::flags(index);
    // Without this flag the view would draw the box but never toggle it, so setData would not be
    // called.
    if (checkColumn_ && index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}
