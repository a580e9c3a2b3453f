// Sets the 22 shared report parameters and fills the list table, as the
// report form's run does before it opens a data set.
#include "sales_results/ReportParameters.h"

#include "library/DatabaseRoutines.h"
#include "platform/db/Query.h"
#include "sales_results/DataSets.h"

#include <QDateTime>
#include <QTime>

namespace sales_results {

namespace {

// Each setter looks the parameter up and sets it only when the statement has it, so one routine
// serves every data set.
void setInteger(db::Query &q, const char *name, int64_t value)
{
    if (db::Param *p = q.findParam(QLatin1String(name)))
        p->setInteger(value);
}

// The statement compares texts, so a blank must stay a blank.
void setText(db::Query &q, const char *name, const QString &value)
{
    if (db::Param *p = q.findParam(QLatin1String(name)))
        p->setText(value);
}

void setNull(db::Query &q, const char *name)
{
    if (db::Param *p = q.findParam(QLatin1String(name)))
        p->setNull();
}

void setDay(db::Query &q, const char *name, const QDate &day)
{
    // A day goes as a date-time at 00:00.
    if (db::Param *p = q.findParam(QLatin1String(name)))
        p->setDateTime(QDateTime(day, QTime(0, 0)));
}

// The list-table keys under which writeListFilters clears and inserts each list.
const int kChaveEmpresas = 2;
const int kChaveTabelasPreco = 4;
const int kChaveLinhas = 5;

// A memo with nothing in it, or with the single line "0", filters nothing.
bool listaVazia(const QStringList &codes, bool zeroMeansAll)
{
    // Entries are trimmed and blanks dropped first. For example, {" 0 ", ""} leaves {"0"}, which
    // counts as empty only when zeroMeansAll is set.
    QStringList used;
    for (const QString &c : codes)
        if (!c.trimmed().isEmpty())
            used << c.trimmed();
    return used.isEmpty() || (zeroMeansAll && used.size() == 1 && used.first() == QLatin1String("0"));
}

}  // namespace

void setReportParameters(db::Query &q, const ReportFilter &f, const QDate &primeiroDia, const QDate &ultimoDia)
{
    setInteger(q, "p_codigo_representante", f.codigoRepresentante);
    setInteger(q, "codigo_cliente", f.codigoCliente);
    setInteger(q, "sequencial_pedido", f.sequencialPedido);
    setInteger(q, "codigo_produto", f.codigoProduto);
    setDay(q, "p_data_inicial", primeiroDia);
    setDay(q, "p_data_final", ultimoDia);
    // Oracle holds an empty text as null; the statements rely on that.
    if (f.clienteMatriz.isEmpty())
        setNull(q, "cliente_matriz");
    else
        setText(q, "cliente_matriz", f.clienteMatriz);
    setInteger(q, "utiliza_quebra_motivo", f.utilizaQuebraMotivo ? 1 : 0);
    // This parameter carries only the flag: 1 when list key 5 holds product-line keys, 0
    // otherwise.
    setInteger(q, "sequencial_linha", f.filtraLinhaProduto ? 1 : 0);
    setInteger(q, "codigo_almoxarifado", f.codigoAlmoxarifado);
    setInteger(q, "sequencial_regiao_venda", f.sequencialRegiaoVenda);
    setInteger(q, "categoria_saida", f.categoriaSaida);
    setInteger(q, "sequencial_tipo_cliente", f.sequencialTipoCliente);
    // A single space, not an empty text, so the unused operation reaches the statement as a blank
    // rather than as null.
    const QString blank = QStringLiteral(" ");
    switch (f.operacoes) {
    case Operacoes::SomenteVendas:
        setText(q, "VENDAS", QStringLiteral("V"));
        setText(q, "TRANSFERENCIA", blank);
        break;
    case Operacoes::Transferencias:
        setText(q, "VENDAS", blank);
        setText(q, "TRANSFERENCIA", QStringLiteral("R"));
        break;
    case Operacoes::VendasETransferencias:
        setText(q, "VENDAS", QStringLiteral("V"));
        setText(q, "TRANSFERENCIA", QStringLiteral("R"));
        break;
    }
    setInteger(q, "Empresa", f.filtraEmpresa ? 1 : 0);
    setInteger(q, "TabelaPreco", f.filtraTabelaPreco ? 1 : 0);
    setInteger(q, "FILTRA_MOEDA", f.filtraMoeda ? 1 : 0);
    setInteger(q, "CODIGO_MOEDA", f.codigoMoeda);
    // With filtraMoeda set, the date goes as null even when one is held; otherwise it goes only
    // when present.
    if (f.filtraMoeda || !f.dataCotacao)
        setNull(q, "DATA_COTACAO");
    else
        setDay(q, "DATA_COTACAO", *f.dataCotacao);
    // With a quotation day the value is not used, and the other way round.
    if (f.filtraMoeda || f.dataCotacao || !f.valorCotacao) {
        // For example, with filtraMoeda false, no date and valorCotacao 5.2, the parameter gets
        // 5.2. With a date as well, it goes as null.
        setNull(q, "VALOR_COTACAO");
    } else if (db::Param *p = q.findParam(QStringLiteral("VALOR_COTACAO"))) {
        // Set through findParam directly, since none of the helpers sets a float.
        p->setFloat(*f.valorCotacao);
    }
    setInteger(q, "LISTA_TABELA_PRECO", f.listaTabelaPreco ? 1 : 0);
}

db::Query &openDataSet(db::Query &q, const ReportFilter &f, const QDate &primeiroDia, const QDate &ultimoDia)
{
    // Closing first lets the parameters be set again on a query that is already open.
    q.close();
    setReportParameters(q, f, primeiroDia, ultimoDia);
    q.open();
    return q;
}

QStringList writeListFilters(const ReportLists &lists, ReportFilter &f)
{
    QStringList warnings;

    // Each key is cleared even when its list is empty, so no entries of an earlier run remain
    // under it.
    LimpaClausulaIn(kChaveEmpresas);
    // Companies pass false, so a lone "0" is looked up as a company code like any other.
    f.filtraEmpresa = !listaVazia(lists.empresas, false);
    if (f.filtraEmpresa) {
        db::Query empresa;
        loadDataSet(empresa, QStringLiteral("Q_Empresa"));
        for (const QString &line : lists.empresas) {
            const QString code = line.trimmed();
            if (code.isEmpty())
                continue;
            // The lookup is reopened for each code, with the trimmed text as its parameter. No row
            // means the company is unknown, and the run stops there.
            empresa.close();
            empresa.paramByName(QStringLiteral("codigo_empresa")).setText(code);
            empresa.open();
            if (empresa.isEmpty())
                throw ListaInvalida(QStringLiteral("Empresa (%1) não cadastrada!").arg(code).toStdString());
            // The key inserted is the row's CODIGO_EMPRESA, not the typed text, narrowed to 32
            // bits.
            InsereClausulaIn(kChaveEmpresas,
                             db::Variant::fromInteger(static_cast<int32_t>(empresa.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger())));
        }
    }

    LimpaClausulaIn(kChaveLinhas);
    f.filtraLinhaProduto = !listaVazia(lists.linhasProduto, true);
    if (f.filtraLinhaProduto) {
        for (const QString &line : lists.linhasProduto) {
            const QString code = line.trimmed();
            if (code.isEmpty())
                continue;
            // Whatever fails for one code (unknown, not a number) only skips it.
            try {
                // The key comes from BuscaCampo for the trimmed code, narrowed to 32 bits. A
                // std::exception thrown for this code is caught below.
                const db::Variant key = BuscaCampo(QStringLiteral("linha"), QStringLiteral("sequencial_linha"),
                                                   QStringLiteral("codigo_linha"), QString(),
                                                   db::Variant::fromUString(code));
                InsereClausulaIn(kChaveLinhas, db::Variant::fromInteger(static_cast<int32_t>(key.toInt64())));
            } catch (const std::exception &) {
                warnings << QStringLiteral("Campo Inválido: ") + code;
            }
        }
    }

    LimpaClausulaIn(kChaveTabelasPreco);
    f.filtraTabelaPreco = !listaVazia(lists.tabelasPreco, true);
    if (f.filtraTabelaPreco) {
        db::Query tabela;
        loadDataSet(tabela, QStringLiteral("Q_TabelaPreco"));
        for (const QString &line : lists.tabelasPreco) {
            const QString code = line.trimmed();
            if (code.isEmpty())
                continue;
            // Same pattern as the companies, on the Numero_Tabela parameter. The key inserted is
            // the row's SEQUENCIAL_TABELA_PRECO.
            tabela.close();
            tabela.paramByName(QStringLiteral("Numero_Tabela")).setText(code);
            tabela.open();
            if (tabela.isEmpty())
                throw ListaInvalida(QStringLiteral("Tabela de Preço ( %1 ) não cadastrada!").arg(code).toStdString());
            InsereClausulaIn(kChaveTabelasPreco,
                             db::Variant::fromInteger(static_cast<int32_t>(
                                 tabela.fieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO")).asInteger())));
        }
    }
    // Holds one warning per product-line code that failed; it is empty when every one was found.
    return warnings;
}

}  // namespace sales_results
