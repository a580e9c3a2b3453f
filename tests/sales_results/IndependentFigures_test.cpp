// The batch command's period totals over a generated demo database, checked
// against figures summed here in plain C++ from the raw rows of the billing
// view (read with a bare SELECT, none of the data sets' SQL).  The period
// leaves out the first and last generated days, so the date bounds matter;
// the demo data holds cancelled and returned invoices, other currencies,
// complement invoices without quantity, sales and bonus items without
// customer or order, returns with nothing returned and reasons that break by
// weight: a wrong filter or a double count moves these totals.
#include "hostdb/CsvReader.h"
#include "hostdb/DemoGenerator.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "tests/sales_results/BatchProcess.h"
#include "tests/support/EngineName.h"
#include "tests/support/HostConnection.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDateTime>
#include <QProcess>

#include <cmath>
#include <map>
#include <set>
#include <tuple>

namespace {

using testsupport::Engine;

// Half away from zero, as the reports round money.
double roundTo(double v, int decimals)
{
    // std::round rounds halves away from zero, so roundTo(-0.125, 2) scales to -12.5, rounds to
    // -13 and gives -0.13; a product that lands a hair below a half in doubles rounds down.
    const double scale = std::pow(10.0, decimals);
    return std::round(v * scale) / scale;
}

// The CSV of one data set: its header and its records.
struct Csv {
    // Column names taken from the first CSV record; a null header field is stored as an empty
    // string.
    QStringList header;
    std::vector<std::vector<hostdb::CsvField>> rows;

    // Returns NaN when the column is missing (that also records a failure) or when the field is
    // null, so any EXPECT_NEAR against it fails; row must be below rows.size(), since it is not
    // checked.
    double number(size_t row, const char *column) const
    {
        const int col = header.indexOf(QLatin1String(column));
        EXPECT_GE(col, 0) << "no column " << column;
        if (col < 0 || !rows[row][size_t(col)])
            return std::nan("");
        return rows[row][size_t(col)]->toDouble();
    }
};

// Totals of the billing view's items, worked out item by item.
struct Expected {
    // Each figure is a plain running sum of qualifying items, compared later against the batch
    // totals.
    double quantidade = 0, peso = 0, frete = 0, vendaBruta = 0;
    // Distinct row keys: its size is the number of rows the matching data set should return, since
    // each distinct key is one report row; keys with fewer parts pad with empty strings.
    std::set<std::tuple<QString, QString, QString, QString, QString, QString, QString>> groups;
};

// Runs once per engine; each test generates a fresh demo database and works out its expected
// figures in SetUp, before any batch run.
class IndependentFiguresTest : public ::testing::TestWithParam<Engine> {
protected:
    static constexpr int kCurrency = 1;

    void SetUp() override
    {
        // The connection must exist before generation, and readView must run after it, on the
        // generated rows; the fixed seed makes the 12 generated days from May 1 reproducible.
        host_ = std::make_unique<testsupport::HostConnection>(GetParam());
        hostdb::DemoOptions options;
        options.items = 3000;
        options.days = 12;
        options.seed = 23;
        options.firstDay = QDate(2024, 5, 1);
        hostdb::DemoGenerator(host_->driver(), options).generate();
        readView();
    }

    void TearDown() override { host_.reset(); }

    // Runs the batch executable over the period with warehouse 1, the test currency and both
    // operations, waiting up to five minutes; a nonzero exit records a failure with stderr but the
    // output is still parsed. With no output the Csv comes back empty.
    Csv batch(const QString &dataSet) const
    {
        QStringList args = salestest::batchDatabaseOptions(host_->database().settings(), GetParam());
        args << QStringLiteral("--dataset") << dataSet << QStringLiteral("--de") << first_.toString(Qt::ISODate)
             << QStringLiteral("--ate") << last_.toString(Qt::ISODate) << QStringLiteral("--almoxarifado")
             << QStringLiteral("1") << QStringLiteral("--moeda") << QString::number(kCurrency)
             << QStringLiteral("--operacoes") << QStringLiteral("ambas");
        QProcess p;
        p.start(QStringLiteral(DRV_BATCH_PATH), args);
        p.waitForFinished(300000);
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        QByteArray out = p.readAllStandardOutput();
        QBuffer buffer(&out);
        buffer.open(QIODevice::ReadOnly);
        hostdb::CsvReader reader(buffer);
        Csv csv;
        hostdb::CsvRecord record;
        if (reader.next(record))
            for (const auto &f : record.fields)
                csv.header << f.value_or(QString());
        while (reader.next(record))
            csv.rows.push_back(record.fields);
        return csv;
    }

    // Reads every item of the view once and sums what each data set should
    // total: sales and transfers of currency 1, and returns and bonus items.
    void readView()
    {
        // Category to complement-invoice flag; a category not in the map reads as false, because
        // operator[] inserts false.
        std::map<int64_t, bool> complement;
        {
            db::Query q;
            q.setSqlText(QStringLiteral("SELECT sequencial_categoria_pedido, nota_complemento FROM categoria_pedido"));
            for (q.open(); !q.eof(); q.next())
                complement[q.field(0).asInteger()] = q.field(1).asInteger() == 1;
        }
        // Return reason to whether it breaks by weight; unknown reasons read as false.
        std::map<int64_t, bool> breaksByWeight;
        {
            db::Query q;
            q.setSqlText(QStringLiteral("SELECT codigo_motivo_devolucao_venda, quebra_peso FROM motivo_devolucao_venda"));
            for (q.open(); !q.eof(); q.next())
                breaksByWeight[q.field(0).asInteger()] = q.field(1).asInteger() != 0;
        }
        // The bounds cover whole days: midnight of first_ through 23:59:59 of last_, both
        // inclusive.
        const double from = db::Variant::fromDateTime(QDateTime(first_, QTime(0, 0))).toDays();
        const double to = db::Variant::fromDateTime(QDateTime(last_, QTime(23, 59, 59))).toDays();

        db::Query q;
        q.setSqlText(QStringLiteral("SELECT * FROM v_relacao_faturamento"));
        q.setUnidirectional(true);
        for (q.open(); !q.eof(); q.next()) {
            auto f = [&](const char *name) -> db::Field & { return q.fieldByName(QLatin1String(name)); };
            const double when = f("data_faturamento").value().toDays();
            // Items outside the period, without a product or in another currency count for no data
            // set.
            if (when < from || when > to || f("codigo_produto").isNull() || f("codigo_indice").asInteger() != kCurrency)
                continue;
            const QString op = f("operacao_categoria").asString();
            // The gross is item value plus freight, ICMS ST, IPI and accessory expenses.
            const double gross = f("valor_produto_item").asFloat() + f("valor_frete").asFloat() + f("icms_st").asFloat()
                                 + f("valor_ipi").asFloat() + f("despesas_acessorias").asFloat();
            // Product key "code|description|unit", shared by all three data sets' groups.
            const QString product = f("codigo_produto").asString() + QLatin1Char('|') + f("descricao_produto").asString()
                                    + QLatin1Char('|') + f("codigo_unidade_medida").asString();

            // Sales and transfers on cancelled (C) or returned (R) invoices are skipped.
            if (op == QLatin1String("V") || op == QLatin1String("R")) {
                const QString status = f("situacao_nota").asString();
                if (status == QLatin1String("C") || status == QLatin1String("R"))
                    continue;
                const bool isComplement = complement[f("categoria_saida").asInteger()];
                const double qty = f("quantidade_unitaria").asFloat(), weight = f("quantidade_peso").asFloat();
                Expected &e = sales_;
                // A complement invoice with zero quantity counts as one unit, and with zero weight
                // as one of weight; a complement with both zero adds 1 to each.
                e.quantidade += isComplement && qty == 0 ? 1 : qty;
                e.peso += isComplement && weight == 0 ? 1 : weight;
                e.frete += f("valor_frete").asFloat();
                e.vendaBruta += gross;
                // floor(when) is the day number, so all items of one day share the date part of
                // the key.
                e.groups.emplace(QString::number(std::floor(when)), f("codigo_empresa").asString(),
                                 f("codigo_representante").asString() + QLatin1Char('|') + f("razao_social_representante").asString(),
                                 product, f("codigo_cliente").asString() + QLatin1Char('|') + f("nome_fantasia_cliente").asString(),
                                 f("numero_nota_fiscal").asString(), f("serie_nota_fiscal").asString());
                // The synthetic set counts only items with a customer, one row per product.
                if (!f("codigo_cliente").isNull()) {
                    synthetic_.vendaBruta += gross;
                    synthetic_.groups.emplace(product, QString(), QString(), QString(), QString(), QString(), QString());
                }
            } else if (op == QLatin1String("D")) {
                const double qty = f("quantidade_devolvida").asFloat(), weight = f("peso_devolvido").asFloat();
                // A return with neither quantity nor weight returned is left out entirely, groups
                // included.
                if (qty == 0 && weight == 0)
                    continue;
                // A reason that breaks by weight adds its weight but none of its quantity.
                returns_.quantidade += breaksByWeight[f("codigo_motivo_devolucao_venda").asInteger()] ? 0 : qty;
                returns_.peso += weight;
                returns_.frete += f("valor_frete").asFloat();
                returns_.vendaBruta += gross;
                returns_.groups.emplace(QStringLiteral("D"), product, QString(), QString(), QString(), QString(),
                                        QString());
            } else if (op == QLatin1String("B")) {
                // Bonus items without an order or without a customer are left out.
                if (f("sequencial_pedido").isNull() || f("codigo_cliente").isNull())
                    continue;
                returns_.quantidade += f("quantidade_unitaria").asFloat();
                returns_.peso += f("quantidade_peso").asFloat();
                returns_.frete += f("valor_frete").asFloat();
                returns_.vendaBruta += gross;
                // The "B " prefix plus the category description keeps each bonus category's rows
                // apart from the returns' "D" rows.
                returns_.groups.emplace(QStringLiteral("B ") + f("descricao_categoria").asString(), product, QString(),
                                        QString(), QString(), QString(), QString());
            }
        }
    }

    // The period checked, May 2 to May 11.
    const QDate first_{2024, 5, 2}, last_{2024, 5, 11};
    std::unique_ptr<testsupport::HostConnection> host_;
    // The three sets of expectations, filled once by readView.
    Expected sales_, synthetic_, returns_;
};

// Every row carries the period totals; the first one is read.
TEST_P(IndependentFiguresTest, AnalyticSalesTotalsMatchTheItems)
{
    // Guards that the demo data are large enough for the comparison to mean something.
    ASSERT_GT(sales_.groups.size(), 100u) << "the demo data should give many sales here";
    const Csv csv = batch(QStringLiteral("Q_Relatorio"));
    ASSERT_EQ(csv.rows.size(), sales_.groups.size());
    EXPECT_NEAR(csv.number(0, "QUANTIDADE_GERAL"), sales_.quantidade, 1e-6);
    EXPECT_NEAR(csv.number(0, "PESO_GERAL"), sales_.peso, 1e-6);
    EXPECT_NEAR(csv.number(0, "FRETE_GERAL"), sales_.frete, 1e-6);
    // Only the gross is rounded, to 2 places, before the comparison; quantity, weight and freight
    // are compared as summed.
    EXPECT_NEAR(csv.number(0, "VENDA_BRUTA_GERAL"), roundTo(sales_.vendaBruta, 2), 1e-6);
    // The first and last rows must carry the same period total.
    EXPECT_EQ(csv.number(0, "VENDA_BRUTA_GERAL"), csv.number(csv.rows.size() - 1, "VENDA_BRUTA_GERAL"));
}

TEST_P(IndependentFiguresTest, SyntheticSalesLeaveOutItemsWithoutCustomer)
{
    // Strictly below proves the data hold sales without a customer, so the exclusion is actually
    // exercised.
    ASSERT_LT(synthetic_.vendaBruta, sales_.vendaBruta) << "the demo data should hold sales without customer";
    const Csv csv = batch(QStringLiteral("Q_RelatorioSintetico"));
    ASSERT_EQ(csv.rows.size(), synthetic_.groups.size());
    EXPECT_NEAR(csv.number(0, "VENDA_BRUTA_GERAL"), roundTo(synthetic_.vendaBruta, 2), 1e-6);
}

TEST_P(IndependentFiguresTest, ReturnsAndBonusTotalsMatchTheItems)
{
    ASSERT_GT(returns_.groups.size(), 10u);
    const Csv csv = batch(QStringLiteral("Q_Devolucoes"));
    ASSERT_EQ(csv.rows.size(), returns_.groups.size());
    // Quantity and weight are rounded to 3 places; freight and gross are compared as summed.
    EXPECT_NEAR(csv.number(0, "QUANTIDADE_GERAL"), roundTo(returns_.quantidade, 3), 1e-6);
    EXPECT_NEAR(csv.number(0, "PESO_GERAL"), roundTo(returns_.peso, 3), 1e-6);
    EXPECT_NEAR(csv.number(0, "FRETE_GERAL"), returns_.frete, 1e-6);
    EXPECT_NEAR(csv.number(0, "VENDA_BRUTA_GERAL"), returns_.vendaBruta, 1e-6);
}

// One instantiation per engine from testsupport::engines(), each named by EngineName.
INSTANTIATE_TEST_SUITE_P(Engines, IndependentFiguresTest, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::EngineName{});

}  // namespace
