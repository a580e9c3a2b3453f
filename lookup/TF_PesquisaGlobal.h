// TF_PesquisaGlobal: the first-generation lookup.  The caller writes its
// statement into Query itself, with a text parameter :WordSearch where the
// search applies, sets ResultField and WordSearch and calls Open.  The
// search binds the typed text, in capitals, as a LIKE pattern chosen by the
// three "Modo de Pesquisa:" options; a title click orders by that column,
// alternating ascending and descending.  Besides the result, a confirmed
// row leaves all its values in Results.
#pragma once

#include "lookup/LookupForm.h"

#include <QLabel>
#include <QRadioButton>

#include <vector>

class TF_PesquisaGlobal : public LookupForm {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget *parent = nullptr);

    ui::SpeedButton *B_Pesquisa;
    QLabel *Label1;
    QRadioButton *RadioConteudo;
    QRadioButton *RadioIniciado;
    QRadioButton *RadioFinalizado;

    // 1-based position of the column whose value Open returns.
    int ResultField = 1;
    // Search panel on or off.
    bool WordSearch = false;
    // The values of the last confirmed row, in statement order; kept when
    // the user cancels.
    std::vector<db::Variant> Results;

    // The value of column ResultField of the confirmed row, null on cancel
    // or an empty grid.
    db::Variant Open();
    // Value of column index (1-based) of the last confirmed row.
    db::Variant GetResults(int index) const;

    // Orders the grid's query by the clicked column: ascending, or
    // descending when the same column was last ordered ascending.  Works on
    // the statement as text, so a "where" or "order by" earlier in it (in a
    // sub-query, a string, a name) is taken for the statement's own.  A
    // statement the database refuses brings back the earlier one, with the
    // message "Erro no filtro!".
    static void OrdenaPorTitulo(DBGrid *grid, const DBGridColumn &column);

protected:
    void FormShow() override;
    void search() override;

private:
    // "%text%", "text%" or "%text" by the chosen mode.
    QString pattern(const QString &text) const;
};
