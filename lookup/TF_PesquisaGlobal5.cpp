// TF_PesquisaGlobal5: Open, the search with single-row confirmation, and
// the hidden ROWID column.
#include "lookup/TF_PesquisaGlobal5.h"

#include "platform/ui/HourglassCursor.h"

// Here DefaultOperator 1 is "Iniciado", 2 "Finalizado" and 3 "Contendo", by the order of this
// list.
TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *parent)
    : ColumnSearchForm(parent, QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                       {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
                        QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="), QStringLiteral(">"),
                        QStringLiteral(">="), QStringLiteral("<>")},
                       true)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    B_Localiza = searchButton();
}

db::Variant TF_PesquisaGlobal5::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                     pgStyle Style, const QString &OrderField)
{
    QStringList lines = LookupStatement::wrap(QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(") T"));
    // The starting order line goes after the ORDER BY marker, so a title click's setOrder replaces
    // it and setCondition keeps it.
    if (!OrderField.trimmed().isEmpty())
        lines << QStringLiteral("ORDER BY ") + LookupStatement::quotedIdentifier(OrderField.trimmed());
    return openLookup(lines, ResultField, DefaultField, DefaultOperator, Style, true);
}

void TF_PesquisaGlobal5::FormShow()
{
    // Tag 1 gives the search edit the focus with its carried-over text selected, so typing
    // replaces that text.
    if (Tag == 1) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->view()->setFocus();
    }
}

void TF_PesquisaGlobal5::search()
{
    {
        ui::HourglassCursor hourglass;
        writeCondition();
        openQuery();
    }
    confirmSingleRow();
}

void TF_PesquisaGlobal5::QueryAfterOpen()
{
    // Runs after every opening, so a reopened statement hides its ROWID column again; the name is
    // matched in any letter case, such as "RowId".
    for (int i = 0; i < Query.fieldCount(); ++i)
        DBGrid1->view()->setColumnHidden(i, Query.field(i).fieldName().toUpper() == QLatin1String("ROWID"));
}
