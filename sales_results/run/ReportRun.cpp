// The report run; see ReportRun.h.
#include "sales_results/run/ReportRun.h"

#include "platform/db/Query.h"
#include "sales_results/data/ReportDataSets.h"
#include "sales_results/layouts/ReportLayouts.h"
#include "sales_results/run/DataFreshness.h"
#include "sales_results/run/FilterChecks.h"
#include "sales_results/run/ListFilters.h"
#include "sales_results/run/ReportOutput.h"
#include "sales_results/run/RunMessages.h"

#include <stdexcept>

namespace sales_results {

const ReportOption &reportOption(OpcaoRelatorio opcao)
{
    static const ReportOption options[] = {
        {OpcaoRelatorio::Analitico, LayoutId::ResultadoVenda, DataSetId::Relatorio, std::nullopt,
         LayoutId::DevAnalitico, DataSetId::Devolucoes},
        {OpcaoRelatorio::Sintetico, LayoutId::ResultadoVendaSintetico, DataSetId::RelatorioSintetico,
         DataSetId::ResumoFaturamento, LayoutId::DevSintetico, DataSetId::DevolucaoSintetico},
        {OpcaoRelatorio::SinteticoCliente, LayoutId::ResultadoVendaSinteticoCliente,
         DataSetId::RelatorioSinteticoCliente, std::nullopt, LayoutId::DevSinteticoCliente,
         DataSetId::DevolucaoSinteticoCliente},
        // The summary has no returns layout to fall back to.
        {OpcaoRelatorio::SomenteResumo, LayoutId::ResultadoVendaResumo, DataSetId::RelatorioSomenteResumo,
         std::nullopt, std::nullopt, std::nullopt},
    };
    for (const ReportOption &o : options)
        if (o.opcao == opcao)
            return o;
    throw std::logic_error("report option without a description");
}

ReportRun::ReportRun(ReportDataSets &dataSets, ReportLayouts &layouts, RunMessages &messages)
    : dataSets_(dataSets), layouts_(layouts), messages_(messages)
{
    layouts_.context().setFilter(&filter_);
}

const ReportFilter &ReportRun::prepareFilters(const ReportFilter &filter, const ReportLists &lists)
{
    filter_ = filter;
    checkFilter(filter_, messages_);
    HeaderTexts headers = writeListFilters(lists, filter_, dataSets_, messages_);
    addFilterCaptions(filter_, headers);
    layouts_.setHeaderTexts(headers);
    // Once the filter is accepted: a stale standby is worth a word, but the
    // report is still what the user asked for.
    const DataFreshness freshness = readDataFreshness();
    warnAboutFreshness(freshness, messages_);
    layouts_.setDadosAte(dadosAteCaption(freshness));
    layouts_.setPriceTableColumn(filter_.listaTabelaPreco);
    return filter_;
}

report::Report &ReportRun::prepare(const ReportFilter &filter, const ReportLists &lists)
{
    prepareFilters(filter, lists);
    layouts_.context().fetchLogo();
    const ReportOption &option = reportOption(filter_.opcao);
    const db::Query &vendas = dataSets_.abreConsulta(option.dataSetVendas, filter_, filter_.dataInicial, filter_.dataFinal);
    if (!vendas.isEmpty()) {
        if (option.alemDisso)
            dataSets_.abreConsulta(*option.alemDisso, filter_, filter_.dataInicial, filter_.dataFinal);
        chosenDataSet_ = option.dataSetVendas;
        return layouts_.report(option.vendas);
    }
    if (option.devolucoes) {
        const db::Query &devolucoes =
            dataSets_.abreConsulta(*option.dataSetDevolucoes, filter_, filter_.dataInicial, filter_.dataFinal);
        if (!devolucoes.isEmpty()) {
            chosenDataSet_ = *option.dataSetDevolucoes;
            return layouts_.report(*option.devolucoes);
        }
    }
    refuse(messages_, {MessageKind::Information, QStringLiteral("Não há dados para a Impressão do Relatório!")});
}

void ReportRun::execute(const ReportFilter &filter, const ReportLists &lists, ReportOutput &output)
{
    output.produce(prepare(filter, lists));
}

}  // namespace sales_results
