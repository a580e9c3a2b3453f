// TF_PesquisaGlobal2: the column-search lookup one generation before
// TF_PesquisaGlobal5.  The same statement and search, without an initial
// order, without single-row confirmation, with the search button always
// enabled, "Contendo" first among the comparisons, and a ROWID column shown
// and searchable like any other.  Centred on the screen.
#pragma once

#include "lookup/ColumnSearchForm.h"

class TF_PesquisaGlobal2 : public ColumnSearchForm {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget *parent = nullptr);

    ui::SpeedButton *B_Pesquisa;

    // As TF_PesquisaGlobal5::Open without the order column; DefaultOperator
    // 1 is "Contendo" here.
    db::Variant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

protected:
    void FormShow() override;
    void search() override;
};
