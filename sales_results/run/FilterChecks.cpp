// The run's checks of the filter panel; see FilterChecks.h.
#include "sales_results/run/FilterChecks.h"

#include "dbroutines/DatabaseRoutines.h"
#include "sales_results/data/ReportParameters.h"
#include "sales_results/run/RunMessages.h"

#include <cmath>

namespace sales_results {

namespace {

// No rate of any real currency is this small; a smaller value only makes
// every converted amount overflow.
constexpr double kMenorCotacao = 1e-6;

}  // namespace

bool dataVazia(const QString &text)
{
    QString rest = text;
    rest.remove(QLatin1Char('/'));
    return rest.trimmed().isEmpty();
}

std::optional<QDate> dataDigitada(const QString &text)
{
    const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        return std::nullopt;
    return d;
}

void checkFilter(ReportFilter &f, RunMessages &m)
{
    const db::Variant almoxarifado =
        BuscaCampo(QStringLiteral("almoxarifado"), QStringLiteral("nome"), QStringLiteral("codigo_almoxarifado"),
                   QString(), db::Variant::fromInt64(f.codigoAlmoxarifado));
    if (almoxarifado.isNull())
        refuse(m, {MessageKind::Atencao, QStringLiteral("Almoxarifado de Custo Inválido!"), CampoFiltro::Almoxarifado});

    const bool inicialVazia = dataVazia(f.dataInicialTexto);
    if (inicialVazia || dataVazia(f.dataFinalTexto))
        refuse(m, {MessageKind::Information, QStringLiteral("É necessário informar um período válido!"),
                   inicialVazia ? CampoFiltro::DataInicial : CampoFiltro::DataFinal});
    // Each date must be a date before the two can be compared: an invalid
    // text has no order.
    const std::optional<QDate> inicial = dataDigitada(f.dataInicialTexto);
    const std::optional<QDate> final_ = dataDigitada(f.dataFinalTexto);
    if (!inicial || !final_)
        refuse(m, {MessageKind::Information, QStringLiteral("Período não informado corretamente!"),
                   !inicial ? CampoFiltro::DataInicial : CampoFiltro::DataFinal});
    if (*final_ < *inicial)
        refuse(m, {MessageKind::Information, QStringLiteral("Data Inicial não pode ser maior que Data Final!"),
                   CampoFiltro::DataInicial});
    f.dataInicial = *inicial;
    f.dataFinal = *final_;

    if (f.codigoMoeda == 0)
        refuse(m, {MessageKind::Information, QStringLiteral("ATENÇÃO! Moeda não informado corretamente!"),
                   CampoFiltro::Moeda});

    // A conversion without its rate would fail inside the database, or
    // convert every amount by nonsense; it is refused here, naming the field.
    if (!f.filtraMoeda) {
        if (f.fonteCotacao == FonteCotacao::CotacaoDoDia) {
            const std::optional<QDate> dia = dataDigitada(f.dataCotacaoTexto);
            if (!dia)
                refuse(m, {MessageKind::Information, QStringLiteral("Data da Cotação não informada corretamente!"),
                           CampoFiltro::DataCotacao});
            f.dataCotacao = *dia;
        } else {
            const bool valido = f.valorCotacao && std::isfinite(*f.valorCotacao) && *f.valorCotacao >= kMenorCotacao;
            if (!valido)
                refuse(m, {MessageKind::Information, QStringLiteral("Valor da Cotação não informado corretamente!"),
                           CampoFiltro::ValorCotacao});
        }
    }
}

}  // namespace sales_results
