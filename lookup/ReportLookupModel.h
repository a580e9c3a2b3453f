// The grid model of the multi-select report lookup: the rows of its query
// as QueryTableModel reads them, plus the check box of the selection column
// and the red text of inactive rows.
//
// Ticks are cached edits of the query's "SEL" field: they stay in memory,
// never reach the database, and go with the rows when the query reopens.
#pragma once

#include <QIdentityProxyModel>

class QueryTableModel;

class ReportLookupModel : public QIdentityProxyModel {
    Q_OBJECT
public:
    // Does not take ownership of source.
    ReportLookupModel(QueryTableModel *source, QObject *parent);

    // Column 0 is the selection check box (multi-selection mode).
    void setCheckColumn(bool on) { checkColumn_ = on; }
    // Column whose text "1" marks an active row; -1: every row is drawn black.
    void setActiveColumn(int column) { activeColumn_ = column; }
    // After the flags changed behind the grid's back.
    void rowsChanged();

    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QueryTableModel *source_;
    bool checkColumn_ = false;
    int activeColumn_ = -1;
};
