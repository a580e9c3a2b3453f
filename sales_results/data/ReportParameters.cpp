// Sets the 22 shared report parameters, as the report form's AbreConsulta
// does before it opens a data set.  The parameters are one table of names
// and values, so the names the statements may use have one owner.
#include "sales_results/data/ReportParameters.h"

#include "platform/db/Query.h"

#include <QDateTime>
#include <QTime>

#include <functional>

namespace sales_results {

namespace {

using db::Variant;

Variant integer(int64_t v) { return Variant::fromInt64(v); }
// Booleans reach SQL as the integers 1 and 0.
Variant flag(bool v) { return Variant::fromInt64(v ? 1 : 0); }
// A day goes out as a date-time at midnight. For example, 31/01/2024 is sent as 31/01/2024 00:00,
// and the statements themselves stretch the last day to its end.
Variant day(const QDate &d) { return Variant::fromDateTime(QDateTime(d, QTime(0, 0))); }

// The period travels apart from the filter, so one filter can open data sets over whatever pair of
// days is passed to openDataSet.
struct Period {
    QDate primeiroDia;
    QDate ultimoDia;
};

// A parameter name paired with a function that works out its value from the filter and period each
// time setReportParameters runs. This keeps each rule next to its name.
struct SharedParameter {
    const char *name;
    std::function<Variant(const ReportFilter &, const Period &)> value;
};

// In the order the report form sets them.
const std::vector<SharedParameter> &sharedParameters()
{
    // Built once on the first call; sharedParameterNames and setReportParameters both walk this
    // table in the same order.
    static const std::vector<SharedParameter> table = {
        {"p_codigo_representante", [](const ReportFilter &f, const Period &) { return integer(f.codigoRepresentante); }},
        {"codigo_cliente", [](const ReportFilter &f, const Period &) { return integer(f.codigoCliente); }},
        {"sequencial_pedido", [](const ReportFilter &f, const Period &) { return integer(f.sequencialPedido); }},
        {"codigo_produto", [](const ReportFilter &f, const Period &) { return integer(f.codigoProduto); }},
        {"p_data_inicial", [](const ReportFilter &, const Period &p) { return day(p.primeiroDia); }},
        {"p_data_final", [](const ReportFilter &, const Period &p) { return day(p.ultimoDia); }},
        // Oracle holds an empty text as null; the statements rely on that.
        {"cliente_matriz",
         [](const ReportFilter &f, const Period &) {
             // An empty registration number is sent as null rather than as an empty text. With no
             // head office chosen, the filter's clienteMatriz is empty.
             return f.clienteMatriz.isEmpty() ? Variant::null() : Variant::fromUString(f.clienteMatriz);
         }},
        {"utiliza_quebra_motivo", [](const ReportFilter &f, const Period &) { return flag(f.utilizaQuebraMotivo); }},
        {"sequencial_linha", [](const ReportFilter &f, const Period &) { return flag(f.filtraLinhaProduto); }},
        {"codigo_almoxarifado", [](const ReportFilter &f, const Period &) { return integer(f.codigoAlmoxarifado); }},
        {"sequencial_regiao_venda", [](const ReportFilter &f, const Period &) { return integer(f.sequencialRegiaoVenda); }},
        {"categoria_saida", [](const ReportFilter &f, const Period &) { return integer(f.categoriaSaida); }},
        {"sequencial_tipo_cliente", [](const ReportFilter &f, const Period &) { return integer(f.sequencialTipoCliente); }},
        // The statements compare texts, so a blank must stay a blank.
        {"VENDAS",
         [](const ReportFilter &f, const Period &) {
             // VENDAS and TRANSFERENCIA together encode Operacoes. SomenteVendas gives "V" and "
             // ", Transferencias gives " " and "R", and VendasETransferencias gives "V" and "R".
             return Variant::fromUString(f.operacoes == Operacoes::Transferencias ? QStringLiteral(" ") : QStringLiteral("V"));
         }},
        {"TRANSFERENCIA",
         [](const ReportFilter &f, const Period &) {
             return Variant::fromUString(f.operacoes == Operacoes::SomenteVendas ? QStringLiteral(" ") : QStringLiteral("R"));
         }},
        {"Empresa", [](const ReportFilter &f, const Period &) { return flag(f.filtraEmpresa); }},
        {"TabelaPreco", [](const ReportFilter &f, const Period &) { return flag(f.filtraTabelaPreco); }},
        {"FILTRA_MOEDA", [](const ReportFilter &f, const Period &) { return flag(f.filtraMoeda); }},
        {"CODIGO_MOEDA", [](const ReportFilter &f, const Period &) { return integer(f.codigoMoeda); }},
        // With a quotation day the value is not used, and the other way round.
        {"DATA_COTACAO",
         [](const ReportFilter &f, const Period &) {
             // For example: filter mode sends null whatever is held. Conversion with CotacaoDoDia
             // and a set dataCotacao sends that day at midnight. Conversion with ValorCotacao
             // sends null here.
             const bool porDia = !f.filtraMoeda && f.fonteCotacao == FonteCotacao::CotacaoDoDia;
             return porDia && f.dataCotacao ? day(*f.dataCotacao) : Variant::null();
         }},
        {"VALOR_COTACAO",
         [](const ReportFilter &f, const Period &) {
             const bool porValor = !f.filtraMoeda && f.fonteCotacao == FonteCotacao::ValorCotacao;
             // The rate value is sent only in conversion mode with ValorCotacao and a value
             // present; an absent valorCotacao goes as null.
             return porValor && f.valorCotacao ? Variant::fromDouble(*f.valorCotacao) : Variant::null();
         }},
        {"LISTA_TABELA_PRECO", [](const ReportFilter &f, const Period &) { return flag(f.listaTabelaPreco); }},
    };
    return table;
}

}  // namespace

const QStringList &sharedParameterNames()
{
    // The list is filled once from the table on the first call, in the table's order, and the same
    // list is returned after that.
    static const QStringList names = [] {
        QStringList n;
        for (const SharedParameter &p : sharedParameters())
            n << QLatin1String(p.name);
        return n;
    }();
    return names;
}

void setReportParameters(db::Query &q, const ReportFilter &f, const QDate &primeiroDia, const QDate &ultimoDia)
{
    const Period period{primeiroDia, ultimoDia};
    // findParam yields null for a name the statement does not use. That parameter is simply
    // skipped, with no error.
    for (const SharedParameter &p : sharedParameters())
        if (db::Param *param = q.findParam(QLatin1String(p.name)))
            param->setValue(p.value(f, period));
}

db::Query &openDataSet(db::Query &q, const ReportFilter &f, const QDate &primeiroDia, const QDate &ultimoDia)
{
    // Closing first makes the following open execute the statement again with the new values,
    // instead of keeping an earlier result.
    q.close();
    setReportParameters(q, f, primeiroDia, ultimoDia);
    q.open();
    return q;
}

}  // namespace sales_results
