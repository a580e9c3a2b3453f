// InconsistenciaReport: layout and printing of the inconsistency listing.
#include "errors/InconsistenciaReport.h"

#include "errors/TF_ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/Query.h"

using report::Align;
using report::Band;
using report::Element;

namespace {

// Printable width of A4 portrait with 6.35 mm side margins.
constexpr double kWidth = 210 - 2 * 6.35;

// One table column: heading label name, heading text, row field, left edge and width in
// millimetres, and the alignment shared by heading and detail.
struct Column {
    const char *name;     // element name of the heading
    const char *caption;
    const char *field;
    double x, w;
    Align align;
};

// Codes and keys are numbers: right-aligned under right-aligned headings.
const Column kColumns[] = {
    {"ppLabel3", "Empresa", "CODIGO_EMPRESA", 0, 14, Align::Right},
    {"ppLabel4", "Data", "DATA", 17, 30, Align::Left},
    {"ppLabel5", "Chave", "CHAVE", 48, 16, Align::Right},
    {"ppLabel6", "Espécie", "ESPECIE", 67, 15, Align::Left},
    {"ppLabel7", "Documento", "DOCUMENTO", 83, 25, Align::Left},
    {"ppLabel8", "Descrição", "DESCRICAO_ERRO", 109, kWidth - 109, Align::Left},
};

}  // namespace

InconsistenciaReport::InconsistenciaReport(report::DataPipeline &rows)
{
    // The layout is built before the pipeline and handler are attached; the handler captures this,
    // so the object must outlive every print of Relatorio.
    buildLayout(Relatorio);
    Relatorio.setPipeline(&rows);
    Relatorio.onBeforePrint([this](report::Report &r) { RelatorioBeforePrint(r); });
}

void InconsistenciaReport::buildLayout(report::Report &r)
{
    r.page = report::PageSetup::a4Portrait();
    r.page.marginBottom = 19.05;

    r.pageHeader = Band(QStringLiteral("ppHeaderBand1"), 31);
    Band &h = r.pageHeader;
    h.add(Element::label("ppLabel1", QStringLiteral("Relação Inconsistências Contabilização"))
              .at(60, 1).size(kWidth - 61, 7).font(14, true).align(Align::Right))
        .add(Element::line("ppLine1").at(0, 9.5).size(kWidth, 0))
        .add(Element::label("ppLabel2", QStringLiteral("Empresa:")).at(0, 11).size(16, 4.5).font(9, false, true))
        .add(Element::label("pplbEmpresa", QString()).at(17, 11).size(150, 4.5).font(9, false, true))
        .add(Element::label("ppLabel9", QStringLiteral("Período:")).at(0, 16).size(16, 4.5).font(9, false, true))
        .add(Element::label("pplbPeriodo", QString()).at(17, 16).size(150, 4.5).font(9, false, true))
        .add(Element::line("ppLine2").at(0, 23).size(kWidth, 0))
        .add(Element::line("ppLine3").at(0, 29).size(kWidth, 0));
    // Headings sit at 24.2 mm, between the rules at 23 and 29, with the x, width and alignment of
    // their detail fields; kWidth is 210 - 12.7 = 197.3 mm, so the description column is 88.3 mm
    // wide.
    for (const Column &c : kColumns)
        h.add(Element::label(c.name, QString::fromUtf8(c.caption)).at(c.x, 24.2).size(c.w, 4).font(8).align(c.align));

    r.detail = Band(QStringLiteral("ppDetailBand1"), 4.5);
    // Detail fields are named ppDBText1 to ppDBText6 by position; the description column takes
    // ppDBMemo1 instead, so ppDBText6 is never added though the counter still advances.
    int n = 1;
    for (const Column &c : kColumns) {
        const QString name = QStringLiteral("ppDBText%1").arg(n++);
        // The description is a stretching memo, so a long error message wraps and the detail line
        // grows rather than being cut at 3.6 mm.
        if (QLatin1String(c.field) == QLatin1String("DESCRICAO_ERRO"))
            r.detail.add(Element::memo(QStringLiteral("ppDBMemo1"), QString::fromLatin1(c.field))
                             .at(c.x, 0.5).size(c.w, 3.6).font(8).stretch());
        else
            r.detail.add(Element::dbText(name, QString::fromLatin1(c.field)).at(c.x, 0.5).size(c.w, 3.6).font(8).align(c.align));
    }

    r.pageFooter = Band(QStringLiteral("ppFooterBand1"), 8);
    r.pageFooter.add(Element::line("ppLine4").at(0, 1).size(kWidth, 0))
        .add(Element::label("ppLabel10", QStringLiteral("Vorda - Sistemas Corporativos - RB")).at(0, 2.5).size(80, 4).font(8))
        .add(Element::label("ppLabel11", QStringLiteral("Emissão:")).at(95, 2.5).size(15, 4).font(8))
        .add(Element::printDate("ppSystemVariable1").format(QStringLiteral("dd/mm/yyyy")).at(110, 2.5).size(25, 4).font(8))
        .add(Element::label("ppLabel12", QStringLiteral("Pag.:")).at(165, 2.5).size(12, 4).font(8))
        .add(Element::pageNumber("ppSystemVariable2").at(177, 2.5).size(kWidth - 177, 4).font(8).align(Align::Right));
}

void InconsistenciaReport::RelatorioBeforePrint(report::Report &r)
{
    // The lookup relies on buildLayout having added these labels; captions are set on each print,
    // so changing the two strings before print is enough.
    r.element(QStringLiteral("pplbEmpresa"))->setCaption(sEmpresaContabil);
    r.element(QStringLiteral("pplbPeriodo"))->setCaption(sPeriodoContabil);
}

void InconsistenciaReport::imprimir(TF_ProcessarContabilizacaoInconsistencia &form)
{
    // rows is declared before rep, so it is destroyed after the report that reads it.
    report::QueryPipeline rows(*form.Q_Inconsistencia);
    InconsistenciaReport rep(rows);
    // The heading texts are copied in before print so the before-print handler finds them.
    rep.sEmpresaContabil = form.sEmpresaContabil;
    rep.sPeriodoContabil = form.sPeriodoContabil;
    rep.Relatorio.deviceType = QStringLiteral("Printer");
    rep.Relatorio.print();
}
