// A data grid over a query: titled columns bound to fields, an optional
// footer line under the first column, and title clicks reported with the
// clicked column.
#pragma once

#include "forms/QueryTableModel.h"

#include <QLabel>
#include <QTableView>
#include <QWidget>

#include <functional>

class DBGrid;

// A column as a title-click handler receives it.
struct DBGridColumn {
    DBGrid *grid = nullptr;
    int index = -1;
    QString fieldName;
};

class DBGrid : public QWidget {
    Q_OBJECT
public:
    explicit DBGrid(QWidget *parent = nullptr);

    void setQuery(db::Query *query) { model_->setQuery(query); updateFooter(); }
    db::Query *query() const { return model_->query(); }
    void setColumns(const QList<QueryTableModel::Column> &columns) { model_->setColumns(columns); }
    DBGridColumn column(int index) const;
    // Re-reads the query (after it was reopened).
    void refresh();

    // Footer text from the row count, e.g. the count formatted "Total:,0".
    void setFooterFormat(std::function<QString(int rows)> format);
    QString footerText() const { return footer_->text(); }

    QTableView *view() const { return view_; }
    QueryTableModel *model() const { return model_; }

signals:
    void titleClicked(const DBGridColumn &column);

private:
    void updateFooter();

    QTableView *view_;
    QueryTableModel *model_;
    QLabel *footer_;
    std::function<QString(int)> footerFormat_;
};
