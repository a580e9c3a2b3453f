// TF_RDemonstrativoResultadoVendaFaturamento: the sales-results report
// form.  For now the report form shell: the toolbar and translation of its
// base with the form's own caption in the three languages; the filter panel
// and the report run build on it.
#pragma once

#include "forms/TF_Print_Form5.h"

class TF_RDemonstrativoResultadoVendaFaturamento : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_RDemonstrativoResultadoVendaFaturamento(
        QWidget *parent = nullptr, ui::LangDispatcher *dispatcher = ui::LangDispatcher::main());
};
