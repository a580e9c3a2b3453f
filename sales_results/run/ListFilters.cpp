// The multi-value filters of the run; see ListFilters.h.
#include "sales_results/run/ListFilters.h"

#include "dbroutines/DatabaseRoutines.h"
#include "platform/db/Query.h"
#include "sales_results/data/ReportDataSets.h"
#include "sales_results/data/ReportParameters.h"
#include "sales_results/run/RunMessages.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace sales_results {

namespace {

// The memo as one text, trimmed of blanks and line breaks at both ends.
QString memoText(const QStringList &lines) { return lines.join(QLatin1Char('\n')).trimmed(); }

// A code typed in a memo line, when the line holds a whole number: the
// statements compare it with numeric columns, and a database that refuses
// to compare text with a number would otherwise answer with its own error.
std::optional<int64_t> codigoInteiro(const QString &line)
{
    bool ok = false;
    const qlonglong v = line.trimmed().toLongLong(&ok);
    // Codes are 32-bit in the database: a larger number is no code of
    // anything, on every engine alike.
    if (!ok || v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return v;
}

QString empresas(const ReportLists &lists, ReportFilter &f, ReportDataSets &dataSets, RunMessages &m)
{
    LimpaClausulaIn(kChaveEmpresas);
    if (memoText(lists.empresas).isEmpty()) {
        f.filtraEmpresa = false;
        return QStringLiteral("<Todas>");
    }
    f.filtraEmpresa = true;
    QString header;
    int count = 0;
    db::Query *empresa = nullptr;
    for (const QString &line : lists.empresas) {
        if (line.trimmed().isEmpty())
            continue;
        const std::optional<int64_t> codigo = codigoInteiro(line);
        if (codigo)
            empresa = &dataSets.abreCodigo(DataSetId::Empresa, db::Variant::fromInt64(*codigo));
        if (!codigo || empresa->isEmpty())
            refuse(m, {MessageKind::Error, QStringLiteral("Empresa (") + line + QStringLiteral(") não cadastrada!"),
                       CampoFiltro::Empresa});
        const int64_t found = empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger();
        InsereClausulaIn(kChaveEmpresas, db::Variant::fromInteger(static_cast<int32_t>(found)));
        if (!header.isEmpty())
            header += QStringLiteral(" - ");
        header += QString::number(found);
        ++count;
    }
    if (count == 1)
        header = empresa->fieldByName(QStringLiteral("RAZAO_SOCIAL")).asString();
    return header;
}

QString linhas(const ReportLists &lists, ReportFilter &f, RunMessages &m)
{
    f.filtraLinhaProduto = false;
    LimpaClausulaIn(kChaveLinhas);
    const QString whole = memoText(lists.linhasProduto);
    if (whole.isEmpty() || whole == QLatin1String("0"))
        return QStringLiteral("<Todos>");
    QString header;
    for (const QString &line : lists.linhasProduto) {
        if (line.trimmed().isEmpty())
            continue;
        // With every line unknown the list stays empty and the flag on, so
        // the report comes back empty rather than unfiltered.
        f.filtraLinhaProduto = true;
        const std::optional<int64_t> codigo = codigoInteiro(line);
        const db::Variant chave =
            codigo ? BuscaCampo(QStringLiteral("linha"), QStringLiteral("sequencial_linha"),
                                QStringLiteral("codigo_linha"), QString(), db::Variant::fromInt64(*codigo))
                   : db::Variant::null();
        if (chave.isNullOrEmpty()) {
            m.show({MessageKind::Warning, QStringLiteral("Campo Inválido: ") + line, CampoFiltro::LinhaProduto});
            continue;
        }
        InsereClausulaIn(kChaveLinhas, db::Variant::fromInteger(static_cast<int32_t>(chave.toInt64())));
        header += header.isEmpty() ? line : QStringLiteral(", ") + line.trimmed();
    }
    return header;
}

QString tabelas(const ReportLists &lists, ReportFilter &f, ReportDataSets &dataSets, RunMessages &m)
{
    LimpaClausulaIn(kChaveTabelasPreco);
    const QString whole = memoText(lists.tabelasPreco);
    if (whole.isEmpty() || whole == QLatin1String("0")) {
        f.filtraTabelaPreco = false;
        return QStringLiteral("<Todas>");
    }
    f.filtraTabelaPreco = true;
    QString header;
    for (const QString &line : lists.tabelasPreco) {
        if (line.trimmed().isEmpty())
            continue;
        const std::optional<int64_t> numero = codigoInteiro(line);
        db::Query *tabela = numero ? &dataSets.abreCodigo(DataSetId::TabelaPreco, db::Variant::fromInt64(*numero))
                                   : nullptr;
        if (!tabela || tabela->isEmpty())
            refuse(m, {MessageKind::Error,
                       QStringLiteral("Tabela de Preço ( ") + line + QStringLiteral(" ) não cadastrada!"),
                       CampoFiltro::TabelaPreco});
        InsereClausulaIn(kChaveTabelasPreco,
                         db::Variant::fromInteger(static_cast<int32_t>(
                             tabela->fieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO")).asInteger())));
        if (!header.isEmpty())
            header += QStringLiteral(" - ");
        header += tabela->fieldByName(QStringLiteral("NUMERO_TABELA")).asString();
    }
    return header;
}

}  // namespace

HeaderTexts writeListFilters(const ReportLists &lists, ReportFilter &filter, ReportDataSets &dataSets,
                             RunMessages &messages)
{
    HeaderTexts h;
    h.empresas = empresas(lists, filter, dataSets, messages);
    h.linhasProduto = linhas(lists, filter, messages);
    h.tabelasPreco = tabelas(lists, filter, dataSets, messages);
    return h;
}

}  // namespace sales_results
