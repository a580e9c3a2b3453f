// The shared report parameters of the sales-results data sets: the filter
// record with the values the filter panel collects (and the texts the panel
// shows beside them, which the report prints in its header), the routine
// that sets them on a data set and opens it (what the report form's
// AbreConsulta does), and the writing of the multi-value filters into the
// list table.
//
// Every data set accepts all 22 parameters; a statement that does not use
// one simply has no such parameter, and only the parameters present are set.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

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

// The report layout chosen (rdgTipoRel), in the order of its items.
enum class OpcaoRelatorio {
    Analitico = 0,
    Sintetico = 1,
    SinteticoCliente = 2,
    SomenteResumo = 3,
};

// Where the conversion rate comes from (rgConverterPara).
enum class FonteCotacao {
    CotacaoDoDia = 0,    // the quotations of the day in dataCotacao
    ValorCotacao = 1,    // the fixed value in valorCotacao
};

// One value per shared parameter; 0 switches a code filter off.  Besides,
// what the report run checks and prints: the period and the quotation day
// as typed, the head office as chosen, and the layout.
struct ReportFilter {
    int64_t codigoRepresentante = 0;     // p_codigo_representante
    int64_t codigoCliente = 0;           // codigo_cliente
    int64_t sequencialPedido = 0;        // sequencial_pedido
    int64_t codigoProduto = 0;           // codigo_produto
    int64_t codigoMatriz = 0;            // the head office's customer code, as typed (printed); 0: none
    QString clienteMatriz;               // cliente_matriz: its registration number; empty reaches SQL as null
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
    FonteCotacao fonteCotacao = FonteCotacao::CotacaoDoDia;
    std::optional<QDate> dataCotacao;    // DATA_COTACAO, with CotacaoDoDia
    std::optional<double> valorCotacao;  // VALOR_COTACAO, with ValorCotacao
    bool listaTabelaPreco = false;       // LISTA_TABELA_PRECO

    // The period as the date edits hold it: "dd/mm/yyyy", or the empty mask
    // "  /  /    ".  The run checks the texts and sets the two days, which
    // every data set of the run covers.
    QString dataInicialTexto;
    QString dataFinalTexto;
    QDate dataInicial;
    QDate dataFinal;
    // The quotation day as typed; the run checks it and sets dataCotacao.
    QString dataCotacaoTexto;

    OpcaoRelatorio opcao = OpcaoRelatorio::Analitico;
};

// Sets every shared parameter the query's statement has, from `filter`, with
// the period `primeiroDia` to `ultimoDia` (days; the statements cover the
// last day up to 23:59:59).  In filter mode the quotation date and value go
// as null whatever the record holds, and in conversion mode only the one of
// the chosen source, as they do for the report run.
void setReportParameters(db::Query &query, const ReportFilter &filter, const QDate &primeiroDia,
                         const QDate &ultimoDia);

// Closes the query, sets the shared parameters and opens it; returns it.
db::Query &openDataSet(db::Query &query, const ReportFilter &filter, const QDate &primeiroDia,
                       const QDate &ultimoDia);

// The typed contents of the three multi-value filters, one line of the
// panel's memo per entry; an empty list (or the single entry "0" for lines
// and price tables) means no filter.
struct ReportLists {
    QStringList empresas;       // company codes
    QStringList linhasProduto;  // product-line codes (codigo_linha)
    QStringList tabelasPreco;   // price-table numbers
};

// The names of the shared parameters, as setReportParameters sets them.
const QStringList &sharedParameterNames();

}  // namespace sales_results
