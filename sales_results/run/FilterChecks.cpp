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

// Codes are 32-bit integers in the host database.  A larger one typed by the
// user is refused here, the same on every engine, instead of matching
// nothing on one and failing with "integer out of range" on another.
constexpr int64_t kMaiorCodigo = 2147483647;

void checkCodigo(RunMessages &m, int64_t codigo, const QString &nome, CampoFiltro campo)
{
    if (codigo < 0 || codigo > kMaiorCodigo)
        refuse(m, {MessageKind::Information,
                   QStringLiteral("%1 fora do limite (0 a %2)!").arg(nome).arg(kMaiorCodigo), campo});
}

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
    checkCodigo(m, f.codigoAlmoxarifado, QStringLiteral("Almoxarifado de Custo"), CampoFiltro::Almoxarifado);
    checkCodigo(m, f.codigoRepresentante, QStringLiteral("Agente"), CampoFiltro::Nenhum);
    checkCodigo(m, f.codigoCliente, QStringLiteral("Cliente"), CampoFiltro::Nenhum);
    checkCodigo(m, f.sequencialPedido, QStringLiteral("Pedido"), CampoFiltro::Nenhum);
    checkCodigo(m, f.codigoProduto, QStringLiteral("Produto"), CampoFiltro::Nenhum);
    checkCodigo(m, f.sequencialRegiaoVenda, QStringLiteral("Região de Venda"), CampoFiltro::Nenhum);
    checkCodigo(m, f.categoriaSaida, QStringLiteral("Categoria"), CampoFiltro::Nenhum);
    checkCodigo(m, f.sequencialTipoCliente, QStringLiteral("Tipo de Cliente"), CampoFiltro::Nenhum);
    checkCodigo(m, f.codigoMoeda, QStringLiteral("Moeda"), CampoFiltro::Moeda);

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

    // A currency that is not registered would filter on nothing, or convert
    // every amount with no symbol beside it.
    const bool moedaCadastrada =
        f.codigoMoeda != 0
        && !BuscaCampo(QStringLiteral("indice"), QStringLiteral("codigo_indice"), QStringLiteral("codigo_indice"),
                       QString(), db::Variant::fromInt64(f.codigoMoeda))
                .isNull();
    if (!moedaCadastrada)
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
