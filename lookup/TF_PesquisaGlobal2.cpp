// TF_PesquisaGlobal2: Open and the search without confirmation.
#include "lookup/TF_PesquisaGlobal2.h"

#include "platform/ui/HourglassCursor.h"

// The order of this list fixes what DefaultOperator counts: 1 is "Contendo", 2 "Iniciado", 4 "=".
TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget *parent)
    : ColumnSearchForm(parent, QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisar"),
                       {QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
                        QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                        QStringLiteral(">="), QStringLiteral("<>")},
                       false)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    setScreenCentered(true);
    B_Pesquisa = searchButton();
}

db::Variant TF_PesquisaGlobal2::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                     pgStyle Style)
{
    // The caller's statement becomes the derived table T, followed by the two markers, with no
    // order line, so rows first come in the statement's own order.
    return openLookup(LookupStatement::wrap(QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(") T")),
                      ResultField, DefaultField, DefaultOperator, Style, false);
}

void TF_PesquisaGlobal2::FormShow()
{
    // The search edit gets the focus only when it is shown to the user; otherwise the grid does.
    if (Word_Search->isVisibleTo(this))
        Word_Search->setFocus();
    else
        DBGrid1->view()->setFocus();
}

void TF_PesquisaGlobal2::search()
{
    ui::HourglassCursor hourglass;
    // The condition is rewritten and the query reopened, with no single-row confirmation
    // afterwards.
    writeCondition();
    openQuery();
}
