// The shared report parameters of the sales-results data sets: a plain
// filter record with the values the filter panel collects, the routine that
// sets them on a data set and opens it (what the report form's AbreConsulta
// does), and the writing of the multi-value filters into the list table.
//
// Every data set accepts all 22 parameters; a statement that does not use
// one simply has no such parameter, and only the parameters present are set.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <stdexcept>

namespace db {
class Query;
}

namespace sales_results {

// Which operations the sales data sets keep (rdjVendas).
enum class Operacoes {
    SomenteVendas,            // 'V' and a blank
    Transferencias,           // a blank and 'R'
    VendasETransferencias,    // 'V' and 'R'
};

// One value per shared parameter; 0 switches a code filter off.
struct ReportFilter {
    int64_t codigoRepresentante = 0;     // p_codigo_representante
    int64_t codigoCliente = 0;           // codigo_cliente
    int64_t sequencialPedido = 0;        // sequencial_pedido
    int64_t codigoProduto = 0;           // codigo_produto
    QString clienteMatriz;               // cliente_matriz; empty reaches SQL as null
    bool utilizaQuebraMotivo = false;    // utiliza_quebra_motivo
    bool filtraLinhaProduto = false;     // sequencial_linha: list key 5 applies
    int64_t codigoAlmoxarifado = 0;      // codigo_almoxarifado (mandatory)
    int64_t sequencialRegiaoVenda = 0;   // sequencial_regiao_venda
    int64_t categoriaSaida = 0;          // categoria_saida
    int64_t sequencialTipoCliente = 0;   // sequencial_tipo_cliente
    Operacoes operacoes = Operacoes::SomenteVendas;  // VENDAS, TRANSFERENCIA
    bool filtraEmpresa = false;          // Empresa: list key 2 applies
    bool filtraTabelaPreco = false;      // TabelaPreco: list key 4 applies
    bool filtraMoeda = true;             // FILTRA_MOEDA: keep one currency (else convert)
    int64_t codigoMoeda = 0;             // CODIGO_MOEDA
    std::optional<QDate> dataCotacao;    // DATA_COTACAO, conversion by the rates of a day
    std::optional<double> valorCotacao;  // VALOR_COTACAO, conversion by a fixed quotation
    bool listaTabelaPreco = false;       // LISTA_TABELA_PRECO
};

// Sets every shared parameter the query's statement has, from `filter`, with
// the period `primeiroDia` to `ultimoDia` (days; the statements cover the
// last day up to 23:59:59).  In filter mode the quotation date and value go
// as null whatever the record holds, as they do for the report run.
void setReportParameters(db::Query &query, const ReportFilter &filter, const QDate &primeiroDia,
                         const QDate &ultimoDia);

// Closes the query, sets the shared parameters and opens it; returns it.
db::Query &openDataSet(db::Query &query, const ReportFilter &filter, const QDate &primeiroDia,
                       const QDate &ultimoDia);

// The typed contents of the three multi-value filters, one code per entry;
// an empty list (or the single entry "0" for lines and price tables) means
// no filter.
struct ReportLists {
    QStringList empresas;       // company codes
    QStringList linhasProduto;  // product-line codes (codigo_linha)
    QStringList tabelasPreco;   // price-table numbers
};

// A typed company or price table that does not exist (or may not be used);
// the message is the report's own ("Empresa (7) não cadastrada!").
class ListaInvalida : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Rebuilds list keys 2 (companies), 5 (product-line keys) and 4 (price-table
// keys) on the shared connection as the report run does, and sets the three
// flags of `filter`.  An unknown product line is skipped and its warning
// ("Campo Inválido: " + code) returned; an unknown company or price table
// throws ListaInvalida, leaving the keys written so far.
QStringList writeListFilters(const ReportLists &lists, ReportFilter &filter);

}  // namespace sales_results
