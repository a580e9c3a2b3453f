// TF_PesquisaGlobal5: the single-choice lookup of the report forms.  The
// caller hands over a SELECT; the dialog lists its rows, searches one column
// for a typed value, orders by a clicked title and returns one column of
// the confirmed row.  A search that finds exactly one row confirms it at
// once.  A column named ROWID is neither shown nor offered for searching,
// yet can be returned.
//
// One instance lives as long as the library and is reused; the search text
// and the case option carry over from one use to the next.
#pragma once

#include "lookup/ColumnSearchForm.h"
#include "lookup/pgStyle.h"

class TF_PesquisaGlobal5 : public ColumnSearchForm {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget *parent = nullptr);

    ui::SpeedButton *B_Localiza;

    // Positions are 1-based among the statement's columns; DefaultOperator
    // 1 is "Iniciado", 3 "Contendo".  OrderField: a column to order by at
    // the start, empty for the statement's own order.  The value of column
    // ResultField of the confirmed row, null on cancel or an empty grid.
    // A statement that fails to open throws before the dialog shows.
    db::Variant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                     const QString &OrderField);

protected:
    void FormShow() override;
    void search() override;
    void QueryAfterOpen() override;
};
