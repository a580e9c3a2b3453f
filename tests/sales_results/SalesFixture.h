// Base of the data set tests: a fresh host database of the engine under
// test, the shared connection "Data_Base" attached to it, a few reference
// rows (configuration, company, currencies, warehouse, lines, products,
// categories, price tables, return reasons, costs, customers), and helpers
// that insert invoice items and read a data set's rows by column name.
#pragma once

#include "platform/db/Query.h"
#include "sales_results/data/DataSets.h"
#include "sales_results/data/ReportParameters.h"
#include "tests/support/EngineName.h"
#include "tests/support/HostConnection.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <map>
#include <memory>
#include <vector>

namespace salestest {

using Values = std::map<QString, db::Variant>;
using Row = std::map<QString, db::Variant>;

// Short makers of bound values for the row maps: integer, number, text, date-time and null.
inline db::Variant I(int64_t v) { return db::Variant::fromInt64(v); }
inline db::Variant N(double v) { return db::Variant::fromDouble(v); }
inline db::Variant T(const QString &v) { return db::Variant::fromUString(v); }
// Expects "yyyy-MM-dd HH:mm:ss"; text in any other form gives an invalid QDateTime.
inline db::Variant D(const QString &v)
{
    return db::Variant::fromDateTime(QDateTime::fromString(v, QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}
inline db::Variant Null() { return db::Variant::null(); }

// The engine under test is the parameter, so each test runs once per engine.
class SalesFixture : public ::testing::TestWithParam<testsupport::Engine> {
protected:
    void SetUp() override
    {
        // A fresh database for every test, with the reference rows inserted before the test body
        // runs.
        host_ = std::make_unique<testsupport::HostConnection>(GetParam());
        insertReference();
    }

    // Releases the host connection so the next test starts on a new database.
    void TearDown() override { host_.reset(); }

    // Builds one INSERT with a named parameter per column and binds the values by name, so no
    // value is spliced into the text.
    static void insert(const QString &table, const Values &values)
    {
        QStringList names, params;
        // The map keeps its keys sorted, so names and parameters come out in the same order:
        // {{"b", ..}, {"a", ..}} gives "INSERT INTO t (a, b) VALUES (:a, :b)".
        for (const auto &[name, value] : values) {
            names << name;
            params << QStringLiteral(":") + name;
        }
        db::Query q;
        q.setSqlText(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(QStringLiteral(", ")),
                                                                        params.join(QStringLiteral(", "))));
        for (const auto &[name, value] : values)
            q.paramByName(name).setValue(value);
        q.execSQL();
    }

    // A sale item of company 1 ("ALFA") in currency 1, agent 1 ("ANA"),
    // customer 500 ("CLI A"), product 10 (unit, line 1), price table 1,
    // order 900, category 40; `values` overrides or adds columns.
    static void item(const Values &values)
    {
        // Defaults for every column an item needs; the data sets join these codes to the reference
        // rows.
        Values row = {
            {"codigo_empresa", I(1)}, {"razao_social_empresa", T("ALFA")},
            {"data_faturamento", D("2024-01-10 08:00:00")},
            {"codigo_representante", I(1)}, {"razao_social_representante", T("ANA")},
            {"codigo_produto", I(10)}, {"descricao_produto", T("PARAFUSO")}, {"sequencial_produto", I(100)},
            {"codigo_unidade_medida", T("UN")}, {"valor_produto_item", N(0)},
            {"codigo_cliente", I(500)}, {"nome_fantasia_cliente", T("CLI A")},
            {"razao_social_cliente", T("CLIENTE A LTDA")}, {"cgc_matriz_cliente", T("111")},
            {"numero_nota_fiscal", I(1001)}, {"serie_nota_fiscal", T("1")}, {"sequencial_nota_saida", I(1)},
            {"situacao_nota", T("N")}, {"operacao_categoria", T("V")}, {"descricao_categoria", T("VENDA")},
            {"codigo_indice", I(1)}, {"numero_tabela", I(1)}, {"sequencial_tabela_preco", I(10)},
            {"categoria_saida", I(40)}, {"sequencial_pedido", I(900)}, {"sequencial_linha", I(1)},
            {"sequencial_regiao_venda", I(7)}, {"sequencial_tipo_cliente", I(8)},
        };
        // A given column replaces its default; a new one is added.
        for (const auto &[name, value] : values)
            row[name] = value;
        insert(QStringLiteral("relacao_faturamento"), row);
    }

    // Product 20 ("FARINHA", sold by weight, line 2) to customer 600 ("CLI B",
    // head office "222"), agent 2 ("BETO").
    static Values farinhaParaBeto()
    {
        return {{"codigo_produto", I(20)}, {"descricao_produto", T("FARINHA")}, {"sequencial_produto", I(200)},
                {"codigo_unidade_medida", T("KG")}, {"sequencial_linha", I(2)},
                {"codigo_representante", I(2)}, {"razao_social_representante", T("BETO")},
                {"codigo_cliente", I(600)}, {"nome_fantasia_cliente", T("CLI B")},
                {"razao_social_cliente", T("CLIENTE B SA")}, {"cgc_matriz_cliente", T("222")}};
    }

    // Takes base by value and returns it with more's columns written over it, so nested calls
    // layer: with(with(devolucao, farinhaParaBeto()), own) keeps the return columns, then the
    // product and customer, then the item's own figures.
    static Values with(Values base, const Values &more)
    {
        for (const auto &[name, value] : more)
            base[name] = value;
        return base;
    }

    // Deletes first so the table holds exactly one configuration row, also when a test calls this
    // again to change it.
    static void configuracao(int pais, int moedaNacional)
    {
        db::Query q;
        q.setSqlText(QStringLiteral("DELETE FROM config_vorda"));
        q.execSQL();
        insert(QStringLiteral("config_vorda"), {{"codigo_pais_empresa", I(pais)}, {"moeda_nacional", I(moedaNacional)}});
    }

    static void insertReference()
    {
        // Country 1058 and national currency 1, the REAL row inserted below.
        configuracao(1058, 1);
        insert("empresa", {{"codigo_empresa", I(1)}, {"razao_social", T("ALFA")}, {"uf", T("SC")}});
        insert("empresas_permitidas", {{"codigo_empresa", I(1)}});
        insert("indice", {{"codigo_indice", I(1)}, {"cifra", T("R$")}, {"descricao", T("REAL")}});
        insert("indice", {{"codigo_indice", I(2)}, {"cifra", T("US$")}, {"descricao", T("DOLAR")}});
        // One dollar is worth 5 in the national currency from the 1st on.
        insert("cotacao", {{"codigo_indice", I(2)}, {"data", D("2024-01-01 00:00:00")}, {"valor", N(5)}});
        insert("almoxarifado", {{"codigo_almoxarifado", I(1)}, {"nome", T("CENTRAL")}, {"ativo", I(1)}});
        insert("linha", {{"sequencial_linha", I(1)}, {"codigo_linha", I(11)}, {"descricao", T("FERRAGENS")}});
        insert("linha", {{"sequencial_linha", I(2)}, {"codigo_linha", I(22)}, {"descricao", T("ALIMENTOS")}});
        insert("linha", {{"sequencial_linha", I(3)}, {"codigo_linha", I(33)}, {"descricao", T("AVULSOS")}});
        insert("produto", {{"sequencial_produto", I(100)}, {"codigo_produto", I(10)}, {"descricao", T("PARAFUSO")},
                           {"sequencial_linha", I(1)}, {"codigo_unidade_medida", T("UN")}});
        insert("produto", {{"sequencial_produto", I(200)}, {"codigo_produto", I(20)}, {"descricao", T("FARINHA")},
                           {"sequencial_linha", I(2)}, {"codigo_unidade_medida", T("KG")}});
        // Two active categories that differ only in nota_complemento.
        insert("categoria_pedido", {{"sequencial_categoria_pedido", I(40)}, {"descricao", T("VENDA")},
                                    {"nota_complemento", I(0)}, {"ativa", I(1)}});
        insert("categoria_pedido", {{"sequencial_categoria_pedido", I(50)}, {"descricao", T("COMPLEMENTO")},
                                    {"nota_complemento", I(1)}, {"ativa", I(1)}});
        insert("tabela_preco", {{"sequencial_tabela_preco", I(10)}, {"numero_tabela", I(1)},
                                {"descricao", T("TABELA UM")}, {"cancelado", I(0)}});
        insert("tabela_preco", {{"sequencial_tabela_preco", I(20)}, {"numero_tabela", I(2)},
                                {"descricao", T("TABELA DOIS")}, {"cancelado", I(0)}});
        // Table 3 is cancelled, unlike tables 1 and 2.
        insert("tabela_preco", {{"sequencial_tabela_preco", I(30)}, {"numero_tabela", I(3)},
                                {"descricao", T("TABELA VELHA")}, {"cancelado", I(1)}});
        // Two return reasons that differ in quebra_peso.
        insert("motivo_devolucao_venda", {{"codigo_motivo_devolucao_venda", I(1)}, {"descricao", T("AVARIA")},
                                          {"quebra_peso", I(0)}});
        insert("motivo_devolucao_venda", {{"codigo_motivo_devolucao_venda", I(2)}, {"descricao", T("QUEBRA DE PESO")},
                                          {"quebra_peso", I(1)}});
        // Unit costs: product 100 costs 2.00, product 200 costs 1.50; a later
        // row for product 100 starts after the period.
        insert("custo_medio", {{"sequencial_produto", I(100)}, {"codigo_empresa", I(1)}, {"codigo_almoxarifado", I(1)},
                               {"data", D("2024-01-01 00:00:00")}, {"custo_unitario", N(2)}});
        insert("custo_medio", {{"sequencial_produto", I(100)}, {"codigo_empresa", I(1)}, {"codigo_almoxarifado", I(1)},
                               {"data", D("2024-02-01 00:00:00")}, {"custo_unitario", N(9)}});
        insert("custo_medio", {{"sequencial_produto", I(200)}, {"codigo_empresa", I(1)}, {"codigo_almoxarifado", I(1)},
                               {"data", D("2024-01-01 00:00:00")}, {"custo_unitario", N(1.5)}});
        // Customers 500 and 600 match the names and head offices that item() and farinhaParaBeto()
        // write.
        insert("cliente", {{"codigo_cliente", I(500)}, {"razao_social", T("CLIENTE A LTDA")},
                           {"nome_fantazia", T("CLI A")}, {"cgc_matriz", T("111")}});
        insert("cliente", {{"codigo_cliente", I(600)}, {"razao_social", T("CLIENTE B SA")},
                           {"nome_fantazia", T("CLI B")}, {"cgc_matriz", T("222")}});
        insert("regiao_venda", {{"sequencial_regiao_venda", I(7)}, {"nome", T("SUL")}});
        insert("tipo_cliente", {{"sequencial_tipo_cliente", I(8)}, {"codigo_tipo_cliente", I(3)},
                                {"descricao", T("ATACADO")}});
    }

    // The default filter of a run: warehouse 1, currency 1 kept, sales only.
    static sales_results::ReportFilter filtro()
    {
        sales_results::ReportFilter f;
        f.codigoAlmoxarifado = 1;
        f.codigoMoeda = 1;
        return f;
    }

    // Loads the data set's statement and sets the run's parameters for first to last (10 to 11
    // January 2024 by default); extra then overwrites parameters by name, such as the sales totals
    // only some statements take.
    static std::vector<Row> rows(const QString &dataSet, const sales_results::ReportFilter &f,
                                 const QDate &first = QDate(2024, 1, 10), const QDate &last = QDate(2024, 1, 11),
                                 const Values &extra = {})
    {
        db::Query q;
        sales_results::loadDataSet(q, dataSet);
        sales_results::setReportParameters(q, f, first, last);
        for (const auto &[name, value] : extra)
            q.paramByName(name).setValue(value);
        q.open();
        std::vector<Row> out;
        for (; !q.eof(); q.next()) {
            Row r;
            for (int i = 0; i < q.fieldCount(); ++i)
                r[q.field(i).fieldName().toUpper()] = q.field(i).value();
            out.push_back(std::move(r));
        }
        return out;
    }

    // A missing column throws, so a misspelt name fails loudly; a null reads as NaN, which equals
    // no number.
    static double num(const Row &r, const char *column)
    {
        auto it = r.find(QLatin1String(column));
        if (it == r.end())
            throw std::runtime_error(std::string("no column ") + column);
        return it->second.isNullOrEmpty() ? std::nan("") : it->second.toDouble();
    }
    static QString text(const Row &r, const char *column)
    {
        auto it = r.find(QLatin1String(column));
        if (it == r.end())
            throw std::runtime_error(std::string("no column ") + column);
        // A null reads as "<null>", so it never matches an empty text.
        return it->second.isNullOrEmpty() ? QStringLiteral("<null>") : it->second.toText();
    }
    // Throws on a missing column like num and text.
    static bool isNull(const Row &r, const char *column)
    {
        auto it = r.find(QLatin1String(column));
        if (it == r.end())
            throw std::runtime_error(std::string("no column ") + column);
        return it->second.isNullOrEmpty();
    }
    // The row whose column has that whole value.
    static const Row &rowWhere(const std::vector<Row> &rs, const char *column, double value)
    {
        // Null values are skipped; the comparison is exact, so value must be a figure the column
        // holds exactly; a reference into rs is returned, valid while rs lives.
        for (const Row &r : rs)
            if (!isNull(r, column) && num(r, column) == value)
                return r;
        // No match throws, naming the column and the value sought.
        throw std::runtime_error(std::string("no row with ") + column + " = " + std::to_string(value));
    }

    // Owns the test database and the shared connection for the test's length.
    std::unique_ptr<testsupport::HostConnection> host_;
};

}  // namespace salestest
