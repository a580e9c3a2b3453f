// TF_ProcessarContabilizacaoInconsistencia: the listing of the accounting
// inconsistencies that the database recorded for an accounting error, with
// a print button.  Created by the error dialog for one error and released
// right after.
//
// The printed layout is built elsewhere; it reaches this form through
// setPrintHandler, and uses sEmpresaContabil and sPeriodoContabil for its
// heading.
#pragma once

#include "forms/DBGrid.h"
#include "forms/TF_Single_Form5.h"

#include <functional>
#include <memory>

namespace db {
class Query;
}

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    using PrintHandler = std::function<void(TF_ProcessarContabilizacaoInconsistencia &form)>;

    // Opens Q_Inconsistencia.
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget *parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    QWidget *ToolButton1;
    ui::SpeedButton *B_Imprime;
    std::unique_ptr<db::Query> Q_Inconsistencia;
    DBGrid *cxGrid1;

    // Heading texts of the printed report, set by FormCreate.
    QString sEmpresaContabil;
    QString sPeriodoContabil;

    // What B_Imprime runs: prints the report on the printer.
    static void setPrintHandler(PrintHandler handler);

    // The footer of the company column: "Total:" and the row count with
    // thousands grouped.
    static QString footerText(int rows);

protected:
    void FormCreate() override;
    void FormShow() override;
    virtual void B_ImprimeClick(QObject *Sender);
};
