// TF_PesquisaGlobal5Report: the lookup of the report filters.  Like
// TF_PesquisaGlobal5 it lists the rows of a caller's SELECT and searches one
// column; besides, it can let the user tick any number of rows (a first
// column "SEL" holding 0), and for a statement with an active flag it
// filters active and inactive rows, drawing inactive ones in red.  The
// caller fills parametrosPesquisa and calls Open; the result is a list of
// texts, or none when the user cancelled.
//
// The list is first shown already searched (the preselected column against
// the search box, only active rows), so a statement with a single active
// row closes the dialog as soon as it opens.
#pragma once

#include "lookup/ColumnSearchForm.h"
#include "lookup/TParametrosPesquisa.h"

#include <QCheckBox>

#include <array>
#include <memory>

class ReportLookupModel;

class TF_PesquisaGlobal5Report : public ColumnSearchForm {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget *parent = nullptr);

    TParametrosPesquisa parametrosPesquisa;

    ui::SpeedButton *B_Localiza;
    QWidget *pnlAtivo;
    QCheckBox *chkAtivos;
    QCheckBox *chkInativos;
    QWidget *pnlMultiplasSelecao;
    ui::SpeedButton *b_SelecionarTodos;
    ui::SpeedButton *b_DesmarcarTodos;
    ui::SpeedButton *b_InverterSelecao;

    // Confirmed: the text of column ResultField of the current row (one
    // empty text on an empty grid), or with multiple selection of every
    // ticked row in query order (of the only row when there is one).
    // Cancelled: none.  Failed (a statement that does not open): the error
    // goes to the application's exception handler, and the result is none,
    // or the texts collected before the failure.
    std::unique_ptr<QStringList> Open();
    // Puts back the parameter values a caller starts from.
    void ReiniciaParametros() { parametrosPesquisa = TParametrosPesquisa(); }

protected:
    void FormShow() override;
    void search() override;
    void gridDoubleClick() override;
    void QueryAfterOpen() override;
    // Closing without OK forgets the parameters.
    void done(int result) override;

private:
    // The caller's statement as a derived table with the two markers.
    QStringList baseStatement() const;
    void MontaConsulta();
    // Binds the grid columns to the open query's fields and fills the
    // search column list.
    void prepareColumns(bool multi);
    // Sets "SEL" of every row to newValue(old value), keeping the current row.
    void setEverySelection(int (*newValue)(int64_t));
    void collect(QStringList &result);

    ReportLookupModel *model_;
    bool activeFilter_ = false;
    // The active column as the filter line names it.
    QString activeColumnSql_;
    bool fitToContents_ = false;
    std::array<bool, 11> hidden_{};
};
