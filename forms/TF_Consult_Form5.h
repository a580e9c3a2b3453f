// TF_Consult_Form5: the consultation window: toolbar with Localizar,
// Detalhes, Imprime and Gráfico, and ordering of a grid by a clicked column
// title.
//
// CliqueTitulo works on a query whose SQL may end with the marker lines
// "/* Clausula WHERE */" and "/* Clausula ORDER BY */": everything from the
// last ORDER BY marker on is replaced by a new ORDER BY on the clicked
// column.
#pragma once

#include "forms/DBGrid.h"
#include "forms/TF_Single_Form5.h"

class QPrintDialog;

class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget *parent = nullptr);

    QWidget *ToolButton1;
    ui::SpeedButton *B_Localiza;
    ui::SpeedButton *b_detalhe;
    ui::SpeedButton *b_imprime;
    ui::SpeedButton *b_grafico;
    // Created on first use, for derived forms.
    QPrintDialog *PrintDialog1();

    // Orders the rows of the column's grid by that column (ascending).
    void CliqueTitulo(const DBGridColumn &Column);

protected:
    // Takes the focus off every control so that the one that had it runs
    // its exit handling; derived forms call it first.
    virtual void B_LocalizaClick(QObject *Sender);

private:
    QPrintDialog *printDialog_ = nullptr;
};
