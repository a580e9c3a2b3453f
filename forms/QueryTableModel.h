// A read-only table model over an open db::Query: one row per record, one
// column per listed field, cells as the field's display text.  The model
// moves the query's current record while it reads cells; call refresh()
// after reopening the query.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

namespace db {
class Query;
}

class QueryTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString fieldName;
        QString caption;
        Qt::Alignment titleAlignment = Qt::AlignCenter;
    };

    explicit QueryTableModel(QObject *parent = nullptr);

    // Does not take ownership of the query.
    void setQuery(db::Query *query);
    db::Query *query() const { return query_; }
    void setColumns(const QList<Column> &columns);
    const QList<Column> &columns() const { return columns_; }
    void refresh();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    db::Query *query_ = nullptr;
    QList<Column> columns_;
    int rows_ = 0;
};
