#include "hostdb/Catalog.h"

namespace hostdb {

namespace {
using T = ColumnType;
const auto I = T::Integer;
const auto N = T::Numeric;
const auto S = T::Text;
const auto D = T::Timestamp;
const auto B = T::Blob;

std::vector<Table> makeTables()
{
    return {
        // Single-row configuration.
        {"vorda", "config_vorda",
         {{"codigo_pais_empresa", I}, {"moeda_nacional", I}, {"nomenclatura_registro_exterior", S}}, {}, {}},
        // Companies the session may use.
        {"vorda", "empresas_permitidas", {{"codigo_empresa", I}}, {"codigo_empresa"}, {}},
        // Settings of this stand-in host database itself (for example the
        // shift of the server clock used by tests: name 'SYSDATE_SHIFT_DAYS').
        {"vorda", "host_config", {{"nome", S}, {"valor", S}}, {"nome"}, {}},

        {"vorda_fis", "empresa",
         {{"codigo_empresa", I}, {"razao_social", S}, {"uf", S}, {"logotipo", B}}, {"codigo_empresa"}, {}},
        // Accounting inconsistencies listed after an accounting error.
        {"vorda_fis", "inconsistencia_contabilizacao",
         {{"codigo_empresa", I}, {"data", D}, {"chave", I}, {"especie", S}, {"documento", S}, {"descricao_erro", S}},
         {}, {}},
        // Inconsistencies found by the failed accounting run, not yet recorded
        // (what grava_inconsistencia copies into the table above).
        {"vorda_fis", "inconsistencia_pendente",
         {{"codigo_empresa", I}, {"data", D}, {"chave", I}, {"especie", S}, {"documento", S}, {"descricao_erro", S}},
         {}, {}},

        {"vorda_fin", "indice", {{"codigo_indice", I}, {"cifra", S}, {"descricao", S}}, {"codigo_indice"}, {}},
        // Value of one unit of the currency in the national currency on a day.
        {"vorda_fin", "cotacao", {{"codigo_indice", I}, {"data", D}, {"valor", N}}, {"codigo_indice", "data"}, {}},
        {"vorda_fin", "representante", {{"codigo_representante", I}, {"razao_social", S}, {"uf", S}},
         {"codigo_representante"}, {}},
        {"vorda_fin", "regiao_venda", {{"sequencial_regiao_venda", I}, {"nome", S}}, {"sequencial_regiao_venda"}, {}},
        {"vorda_fin", "tipo_cliente",
         {{"sequencial_tipo_cliente", I}, {"codigo_tipo_cliente", I}, {"descricao", S}}, {"sequencial_tipo_cliente"}, {}},
        {"vorda_fin", "cliente",
         {{"codigo_cliente", I}, {"razao_social", S}, {"nome_fantazia", S}, {"cgc", S}, {"cgc_matriz", S},
          {"id_entidade", I}, {"sequencial_tipo_cliente", I}, {"sequencial_regiao_venda", I}},
         {"codigo_cliente"}, {}},
        {"vorda_fin", "titulo_receber",
         {{"sequencial_titulo_receber", I}, {"data_emissao", D}, {"data_vencimento_original", D}},
         {"sequencial_titulo_receber"}, {}},
        {"vorda_fin", "relacionamento_titulo_receber",
         {{"sequencial_titulo_receber", I}, {"sequencial_nota_saida", I}}, {}, {"sequencial_nota_saida"}},

        {"vorda_ven", "entidade", {{"id_entidade", I}, {"nome", S}}, {"id_entidade"}, {}},
        {"vorda_ven", "linha", {{"sequencial_linha", I}, {"codigo_linha", I}, {"descricao", S}}, {"sequencial_linha"}, {}},
        {"vorda_ven", "produto",
         {{"sequencial_produto", I}, {"codigo_produto", I}, {"descricao", S}, {"sequencial_linha", I},
          {"codigo_unidade_medida", S}},
         {"sequencial_produto"}, {"codigo_produto"}},
        {"vorda_ven", "categoria_pedido",
         {{"sequencial_categoria_pedido", I}, {"descricao", S}, {"nota_complemento", I}, {"ativa", I}},
         {"sequencial_categoria_pedido"}, {}},
        {"vorda_ven", "tabela_preco",
         {{"sequencial_tabela_preco", I}, {"numero_tabela", I}, {"descricao", S}, {"cancelado", I}},
         {"sequencial_tabela_preco"}, {}},
        {"vorda_ven", "motivo_devolucao_venda",
         {{"codigo_motivo_devolucao_venda", I}, {"descricao", S}, {"quebra_peso", I}},
         {"codigo_motivo_devolucao_venda"}, {}},
        {"vorda_ven", "pedido",
         {{"sequencial_pedido", I}, {"data_faturamento", D}, {"codigo_empresa", I}, {"sequencial_romaneio", I},
          {"codigo_representante", I}, {"codigo_cliente", I}},
         {"sequencial_pedido"}, {}},
        {"vorda_ven", "item_pedido", {{"sequencial_pedido", I}, {"sequencial_produto", I}}, {},
         {"sequencial_pedido"}},
        // One row per invoiced, returned or bonus item, denormalised as the
        // ERP's view presents it; v_relacao_faturamento selects from it.
        {"vorda_ven", "relacao_faturamento",
         {{"codigo_empresa", I},
          {"razao_social_empresa", S},
          {"data_faturamento", D},
          {"codigo_representante", I},
          {"razao_social_representante", S},
          {"codigo_produto", I},
          {"descricao_produto", S},
          {"sequencial_produto", I},
          {"codigo_unidade_medida", S},
          {"quantidade_unitaria", N},
          {"quantidade_peso", N},
          {"valor_produto_item", N},
          {"comissao", N},
          {"valor_frete", N},
          {"valor_icms", N},
          {"icms_st", N},
          {"valor_ipi", N},
          {"valor_pis", N},
          {"valor_cofins", N},
          {"desconto_item", N},
          {"despesas_acessorias", N},
          {"codigo_cliente", I},
          {"nome_fantasia_cliente", S},
          {"razao_social_cliente", S},
          {"cgc_matriz_cliente", S},
          {"numero_nota_fiscal", I},
          {"serie_nota_fiscal", S},
          {"sequencial_nota_saida", I},
          {"situacao_nota", S},
          {"operacao_categoria", S},
          {"descricao_categoria", S},
          {"codigo_indice", I},
          {"numero_tabela", I},
          {"sequencial_tabela_preco", I},
          {"categoria_saida", I},
          {"sequencial_pedido", I},
          {"sequencial_linha", I},
          {"sequencial_regiao_venda", I},
          {"sequencial_tipo_cliente", I},
          {"quantidade_devolvida", N},
          {"peso_devolvido", N},
          {"codigo_motivo_devolucao_venda", I}},
         {},
         // The period's items by day, with the keys the day's average costs
         // are grouped by (kind, product, company, day, and the weight passed
         // on): that grouping reads the index alone instead of fetching every
         // item of the period a second time.
         {"data_faturamento, operacao_categoria, sequencial_produto, codigo_empresa, quantidade_peso"}},

        {"vorda_mat", "almoxarifado", {{"codigo_almoxarifado", I}, {"nome", S}, {"ativo", I}},
         {"codigo_almoxarifado"}, {}},
        // Composite average unit cost per product, company and warehouse from a day on.
        {"vorda_mat", "custo_medio",
         {{"sequencial_produto", I}, {"codigo_empresa", I}, {"codigo_almoxarifado", I}, {"data", D},
          {"custo_unitario", N}},
         {"sequencial_produto", "codigo_empresa", "codigo_almoxarifado", "data"}, {}},
    };
}
}  // namespace

QStringList Table::columnNames() const
{
    QStringList names;
    for (const auto &c : columns)
        names << c.name;
    return names;
}

const std::vector<Table> &tables()
{
    static const std::vector<Table> all = makeTables();
    return all;
}

const Table *findTable(const QString &name)
{
    for (const auto &t : tables())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

}  // namespace hostdb
