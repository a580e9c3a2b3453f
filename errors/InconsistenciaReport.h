// InconsistenciaReport: the printed listing of the accounting
// inconsistencies (report `Relatorio` of the inconsistency form): A4
// portrait, a header with the title, the company and the period, column
// headings between rules, one detail line per inconsistency that grows with
// the wrapped error description, and a footer with the system's name, the
// printing date and the page number.
//
// The rows come from the pipeline `Q_Relatorio` over the form's
// Q_Inconsistencia; the heading texts are read from the form before every
// production (RelatorioBeforePrint).
#pragma once

#include "platform/report/QueryPipeline.h"
#include "platform/report/Report.h"

#include <QString>

#include <memory>

class TF_ProcessarContabilizacaoInconsistencia;

class InconsistenciaReport {
public:
    // Does not take ownership of the rows.
    explicit InconsistenciaReport(report::DataPipeline &rows);

    // The layout alone, for any source of rows with the columns
    // CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO and DESCRICAO_ERRO.
    static void buildLayout(report::Report &r);

    report::Report Relatorio{QStringLiteral("Relatorio")};
    // Heading texts put into pplbEmpresa and pplbPeriodo before printing.
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    // B_Imprime of the inconsistency form: the report on the "Printer"
    // device, its print dialog first.
    static void imprimir(TF_ProcessarContabilizacaoInconsistencia &form);

private:
    void RelatorioBeforePrint(report::Report &r);
};
