// The layouts' shared handler state and steps; see LayoutContext.h.
#include "sales_results/layouts/LayoutContext.h"

#include "dbroutines/DatabaseRoutines.h"
#include "platform/report/QueryPipeline.h"
#include "platform/report/Report.h"
#include "sales_results/data/ReportDataSets.h"
#include "sales_results/data/ReportParameters.h"

#include <cstdio>
#include <stdexcept>

namespace sales_results {

LayoutContext::LayoutContext(ReportDataSets &dataSets) : dataSets_(dataSets) {}

LayoutContext::~LayoutContext() = default;

report::DataPipeline &LayoutContext::pipeline(DataSetId id)
{
    // operator[] inserts an empty slot on the first request, which is then filled. Later calls
    // return the same pipeline, so every layout shares its position.
    std::unique_ptr<report::DataPipeline> &p = pipelines_[id];
    if (!p)
        p = std::make_unique<report::QueryPipeline>(dataSets_.query(id));
    return *p;
}

const ReportFilter &LayoutContext::filter() const
{
    // Throws until setFilter has been given a non-null filter.
    if (!filter_)
        throw std::logic_error("a layout was produced outside a report run");
    return *filter_;
}

void LayoutContext::fetchLogo()
{
    // Once a fetch has succeeded, even with no logo, it is never repeated. A failure leaves logo_
    // empty, so the next call tries again.
    if (logo_)
        return;
    try {
        std::unique_ptr<QImage> image = LogotipoEmpresa();
        // A null result is stored as a null image, meaning the company has no logo.
        logo_ = image ? *image : QImage();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "logotipo da empresa não carregado: %s\n", e.what());
    }
}

void LayoutContext::prepareFrame(report::Report &r, const FrameNames &n)
{
    // Only a visible logo element gets a picture; before a successful fetch it gets an empty
    // image.
    if (report::Element *logo = r.element(n.logo); logo && logo->visible())
        logo->setPicture(logo_.value_or(QImage()));
    if (report::Element *e = r.element(n.matriz))
        e->setCaption(headerTexts_.matriz);
    if (report::Element *e = r.element(n.moedaCaption))
        e->setCaption(headerTexts_.moedaLegenda);
    if (report::Element *e = r.element(n.moedaValor))
        e->setCaption(headerTexts_.moedaValor);
}

void LayoutContext::setSalesTransferMarks(report::Report &r, const FrameNames &n) const
{
    report::Element *vendas = r.element(n.vendas);
    report::Element *transferencia = r.element(n.transferencia);
    // If either mark is missing, neither is set.
    if (!vendas || !transferencia)
        return;
    // Transferencias clears the sales mark and SomenteVendas clears the transfer mark; any other
    // value checks both.
    const Operacoes op = filter().operacoes;
    vendas->setChecked(op != Operacoes::Transferencias);
    transferencia->setChecked(op != Operacoes::SomenteVendas);
}

void LayoutContext::setReasonBreak(report::Report &r, const QString &reasonGroup) const
{
    // A layout without that group is left unchanged.
    if (report::Group *g = r.group(reasonGroup)) {
        g->header.setVisible(filter().utilizaQuebraMotivo);
        g->footer.setVisible(filter().utilizaQuebraMotivo);
    }
}

}  // namespace sales_results
