// The layouts' shared handler state and steps; see LayoutContext.h.
#include "sales_results/layouts/LayoutContext.h"

#include "forms/TNumEdit.h"
#include "dbroutines/DatabaseRoutines.h"
#include "platform/report/DisplayFormat.h"
#include "platform/report/QueryPipeline.h"
#include "platform/report/Report.h"
#include "sales_results/data/ReportDataSets.h"
#include "sales_results/data/ReportParameters.h"

#include <stdexcept>

namespace sales_results {

LayoutContext::LayoutContext(ReportDataSets &dataSets) : dataSets_(dataSets) {}

LayoutContext::~LayoutContext() = default;

report::DataPipeline &LayoutContext::pipeline(DataSetId id)
{
    std::unique_ptr<report::DataPipeline> &p = pipelines_[id];
    if (!p)
        p = std::make_unique<report::QueryPipeline>(dataSets_.query(id));
    return *p;
}

const ReportFilter &LayoutContext::filter() const
{
    if (!filter_)
        throw std::logic_error("a layout was produced outside a report run");
    return *filter_;
}

void LayoutContext::prepareFrame(report::Report &r, const FrameNames &n)
{
    if (report::Element *logo = r.element(n.logo); logo && logo->visible() && !logosLoaded_.contains(n.logo)) {
        // Marked first: a logo that fails to load is not asked for again.
        logosLoaded_.insert(n.logo);
        if (std::unique_ptr<QImage> image = LogotipoEmpresa())
            logo->setPicture(*image);
    }
    if (report::Element *e = r.element(n.matriz))
        e->setCaption(matrizCaption());
    if (report::Element *e = r.element(n.moedaCaption))
        e->setCaption(moedaCaption());
    if (report::Element *e = r.element(n.moedaValor))
        e->setCaption(moedaValor());
}

void LayoutContext::setSalesTransferMarks(report::Report &r, const FrameNames &n) const
{
    report::Element *vendas = r.element(n.vendas);
    report::Element *transferencia = r.element(n.transferencia);
    if (!vendas || !transferencia)
        return;
    const Operacoes op = filter().operacoes;
    vendas->setChecked(op != Operacoes::Transferencias);
    transferencia->setChecked(op != Operacoes::SomenteVendas);
}

void LayoutContext::setReasonBreak(report::Report &r, const QString &reasonGroup) const
{
    if (report::Group *g = r.group(reasonGroup)) {
        g->header.setVisible(filter().utilizaQuebraMotivo);
        g->footer.setVisible(filter().utilizaQuebraMotivo);
    }
}

QString LayoutContext::matrizCaption() const
{
    const ReportFilter &f = filter();
    if (TNumEdit::ParseText(f.matrizTexto) != 0)
        return f.matrizTexto + QStringLiteral(" - ") + f.matrizDescricao;
    return f.matrizDescricao;
}

QString LayoutContext::moedaCaption() const
{
    return filter().filtraMoeda ? QStringLiteral("Moeda:") : QStringLiteral("Moeda Convertida:");
}

QString LayoutContext::moedaValor() const
{
    const ReportFilter &f = filter();
    // A currency missing from the table prints an empty symbol.
    const db::Variant cifra = BuscaCampo(QStringLiteral("indice"), QStringLiteral("cifra"), QStringLiteral("codigo_indice"),
                                         QString(), db::Variant::fromInt64(f.codigoMoeda));
    QString text = (cifra.isNullOrEmpty() ? QString() : cifra.toText()) + QStringLiteral(" - ") + f.moedaDescricao;
    if (f.filtraMoeda)
        return text;
    static const report::DisplayFormat duasCasas(QStringLiteral("0.00"));
    const QString valor = duasCasas.formatNumber(f.valorCotacao.value_or(0));
    if (f.fonteCotacao == FonteCotacao::ValorCotacao)
        return text + QStringLiteral("      Data:           ") + QStringLiteral("      Valor Cotação: ") + valor;
    return text + QStringLiteral("      Data: ") + f.dataCotacaoTexto + QStringLiteral("      Valor Cotação: ") + valor;
}

}  // namespace sales_results
