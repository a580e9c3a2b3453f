// TF_RDemonstrativoResultadoVendaFaturamento: caption and its translations.
#include "sales_results/form/TF_RDemonstrativoResultadoVendaFaturamento.h"

TF_RDemonstrativoResultadoVendaFaturamento::TF_RDemonstrativoResultadoVendaFaturamento(
    QWidget *parent, ui::LangDispatcher *dispatcher)
    : TF_Print_Form5(parent, dispatcher)
{
    setObjectName(QStringLiteral("F_RDemonstrativoResultadoVendaFaturamento"));
    // The form's own caption replaces the base's in every language.
    siLang_F_Print_Form5->addText(QString(), "windowTitle",
                                  {QStringLiteral("Demonstrativo de Resultado de Vendas"),
                                   QStringLiteral("Demostrativo de Resultado de Ventas"),
                                   QStringLiteral("Sales Results Statement")});
}
