// The header texts of the run; see HeaderTexts.h.
#include "sales_results/run/HeaderTexts.h"

#include "dbroutines/DatabaseRoutines.h"
#include "platform/report/DisplayFormat.h"
#include "sales_results/data/ReportParameters.h"
#include "sales_results/run/PanelLookups.h"

namespace sales_results {

namespace {

// The head office as its field on the panel shows it: the customer code
// with thousands separators, then the name of its entity.
QString matriz(const ReportFilter &f)
{
    if (f.codigoMatriz == 0)
        return QStringLiteral("<Todos>");
    static const report::DisplayFormat inteiro(QStringLiteral("#,0;-#,0"));
    const std::optional<Matriz> m = matrizDoCliente(static_cast<double>(f.codigoMatriz));
    return inteiro.formatNumber(static_cast<double>(f.codigoMatriz)) + QStringLiteral(" - ") + (m ? m->nome : QString());
}

QString moedaValor(const ReportFilter &f)
{
    // A currency missing from the table prints an empty symbol.
    const db::Variant cifra = BuscaCampo(QStringLiteral("indice"), QStringLiteral("cifra"), QStringLiteral("codigo_indice"),
                                         QString(), db::Variant::fromInt64(f.codigoMoeda));
    const QString text = (cifra.isNullOrEmpty() ? QString() : cifra.toText()) + QStringLiteral(" - ") +
                         descricaoMoeda(f.codigoMoeda).value_or(QString());
    if (f.filtraMoeda)
        return text;
    static const report::DisplayFormat duasCasas(QStringLiteral("0.00"));
    if (f.fonteCotacao == FonteCotacao::ValorCotacao)
        return text + QStringLiteral("      Data:           ") + QStringLiteral("      Valor Cotação: ") +
               duasCasas.formatNumber(f.valorCotacao.value_or(0));
    // The rate the amounts are converted at: that of the quotation day.
    const double valor = f.dataCotacao ? valorIndice(f.codigoMoeda, *f.dataCotacao).value_or(0) : 0;
    return text + QStringLiteral("      Data: ") + f.dataCotacaoTexto + QStringLiteral("      Valor Cotação: ") +
           duasCasas.formatNumber(valor);
}

}  // namespace

void addFilterCaptions(const ReportFilter &checked, HeaderTexts &texts)
{
    texts.matriz = matriz(checked);
    texts.moedaLegenda = checked.filtraMoeda ? QStringLiteral("Moeda:") : QStringLiteral("Moeda Convertida:");
    texts.moedaValor = moedaValor(checked);
}

}  // namespace sales_results
