// TF_Consult_Form5: toolbar buttons and the title-click ordering.
#include "forms/TF_Consult_Form5.h"

#include "platform/db/Query.h"
#include "platform/ui/HourglassCursor.h"

#include <QPrintDialog>

namespace {
const QString orderByMarker = QStringLiteral("/* Clausula ORDER BY */");
const QString whereMarker = QStringLiteral("/* Clausula WHERE */");

// Doubles every double quote inside the name and wraps the result in double quotes, so the name
// always reads as one SQL identifier; for example a"b becomes "a""b".
QString quotedIdentifier(QString name)
{
    name.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + name + QLatin1Char('"');
}
}  // namespace

TF_Consult_Form5::TF_Consult_Form5(QWidget *parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_Consult_Form5"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    B_Sair->setToolTip(QStringLiteral("Fechar a janela"));
    ToolButton1 = Panel_ToolBar->addDivider(QStringLiteral("ToolButton1"));
    B_Localiza = Panel_ToolBar->addButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                                          QStringLiteral("Localiza um registro"));
    B_Localiza->onClick = [this](QObject *sender) { B_LocalizaClick(sender); };
    b_detalhe = Panel_ToolBar->addButton(QStringLiteral("b_detalhe"), QStringLiteral("&Detalhes"),
                                         QStringLiteral("Exibir detalhes do item selecionado"));
    b_imprime = Panel_ToolBar->addButton(QStringLiteral("b_imprime"), QStringLiteral("&Imprime"),
                                         QStringLiteral("Imprimir os dados da consulta"));
    b_grafico = Panel_ToolBar->addButton(QStringLiteral("b_grafico"), QStringLiteral("&Gráfico"),
                                         QStringLiteral("Exibir o gráfico da consulta"));
    b_grafico->hide();
}

QPrintDialog *TF_Consult_Form5::PrintDialog1()
{
    if (!printDialog_) {
        printDialog_ = new QPrintDialog(this);
        printDialog_->setObjectName(QStringLiteral("PrintDialog1"));
    }
    return printDialog_;
}

void TF_Consult_Form5::B_LocalizaClick(QObject *) { clearActiveControl(); }

void TF_Consult_Form5::CliqueTitulo(const DBGridColumn &Column)
{
    ui::HourglassCursor hourglass;
    db::Query *query = Column.grid ? Column.grid->query() : nullptr;
    if (!query)
        return;
    QStringList sql = query->sql();
    // Keeps the index of the last line that holds the ORDER BY marker; -1 means no line has it.
    qsizetype marker = -1;
    for (qsizetype i = 0; i < sql.size(); ++i)
        if (sql.at(i).contains(orderByMarker))
            marker = i;
    // With the marker at index 2 in {select, where-marker, orderby-marker, ORDER BY "X"}, mid(0,
    // 2) keeps the first two lines, so the old ORDER BY goes and the marker is appended again
    // below. Without a marker, a WHERE marker line is appended before the new ORDER BY.
    if (marker > 0)
        sql = sql.mid(0, marker);
    else
        sql << whereMarker;
    // The sort is always ascending on the clicked field, quoted so names with spaces or quotes
    // still parse.
    sql << orderByMarker << QStringLiteral("ORDER BY ") + quotedIdentifier(Column.fieldName);
    query->setSql(sql);  // closes the query
    query->open();
    // The query was reopened, so the grid must reload its rows.
    Column.grid->refresh();
}
