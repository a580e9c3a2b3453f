// The summary layout; see SummaryLayout.h.  It reads Q_RelatorioSomenteResumo
// as the report run opened it and opens nothing itself.
#include "sales_results/layouts/SummaryLayout.h"

#include "platform/report/Report.h"
#include "sales_results/layouts/LayoutContext.h"
#include "sales_results/layouts/LineSummaryTable.h"
#include "sales_results/layouts/PageFrame.h"

namespace sales_results {

std::unique_ptr<report::Report> buildResultadoVendaResumo(LayoutContext &ctx)
{
    auto report = std::make_unique<report::Report>(QStringLiteral("PPR_ResultadoVendaResumo"));
    report::Report &r = *report;
    r.setPipeline(&ctx.pipeline(DataSetId::RelatorioSomenteResumo));
    const FrameNames frame{
        QStringLiteral("ppImage7"),
        QStringLiteral("ppTxtEmpresaResumo"),
        QStringLiteral("ppTxtEmpresaMatrizResumo"),
        QStringLiteral("ppLabel911"),
        QStringLiteral("ppTxtTabelaPrecoResumo"),
        QStringLiteral("ppLblMoedaResumo"),
        QStringLiteral("ppTxtMoedaResumo"),
        QStringLiteral("ppCkbVendasResumo"),
        QStringLiteral("ppCkbTransferenciaResumo"),
    };
    constexpr double kCabecalho = 69.9, kLinhaTitulo = 6.0;
    buildPageFrame(r, frame, kCabecalho);
    // The table's heading closes the page header, the first row right under it.
    addLineSummaryHeading(r.pageHeader, QStringLiteral("Resumo"), kCabecalho - 0.2 - lineSummaryHeadingHeight(kLinhaTitulo),
                          kLinhaTitulo);
    // ppHeaderBand7BeforePrint.
    r.pageHeader.onBeforePrint([&ctx, &r, frame](report::Band &) { ctx.setSalesTransferMarks(r, frame); });

    buildLineSummaryRows(r, QStringLiteral("Resumo"));

    // PPR_ResultadoVendaResumoBeforePrint: no returns listing, so no reason
    // break to set.
    r.onBeforePrint([&ctx, frame](report::Report &rep) { ctx.prepareFrame(rep, frame); });
    return report;
}

}  // namespace sales_results
