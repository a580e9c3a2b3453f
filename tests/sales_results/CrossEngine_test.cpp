// Every data set over the same generated demo database on SQLite and on
// PostgreSQL, with a few filter combinations, gives the same rows figure by
// figure: an ordinary company, and a country-5860 one whose amounts run
// above a billion, each in filter mode and converting by a day's rates and
// by a quotation value.  The analytic rows come in the same order (agents,
// then the rows without one); rows equal on all the sort keys may come in
// either order, so the figures are compared in a canonical order.  Numbers
// may differ only in the last bits (doubles against exact decimals); a
// rounded figure that lands on the other side of a half would differ by a
// whole unit of its last decimal and fail (see sameFigure).
#include "hostdb/ConnectionSetup.h"
#include "hostdb/DemoGenerator.h"
#include "hostdb/OracleNumber.h"
#include "hostdb/Schema.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "sales_results/data/DataSets.h"
#include "sales_results/data/ReportDataSets.h"
#include "sales_results/data/ReportParameters.h"
#include "sales_results/run/ListFilters.h"
#include "tests/sales_results/RecordedMessages.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using testsupport::Engine;
using Values = std::vector<db::Variant>;

struct Result {
    QStringList columns;
    std::vector<Values> rows;
};

struct Case {
    const char *name;
    void (*apply)(sales_results::ReportFilter &, sales_results::ReportLists &);
};

const Case kCases[] = {
    {"sales in one currency", [](sales_results::ReportFilter &, sales_results::ReportLists &) {}},
    {"conversion by day, returns by reason, price tables",
     [](sales_results::ReportFilter &f, sales_results::ReportLists &) {
         f.filtraMoeda = false;
         f.utilizaQuebraMotivo = true;
         f.listaTabelaPreco = true;
         f.operacoes = sales_results::Operacoes::VendasETransferencias;
     }},
    {"conversion by value, company and line lists",
     [](sales_results::ReportFilter &f, sales_results::ReportLists &l) {
         f.filtraMoeda = false;
         f.fonteCotacao = sales_results::FonteCotacao::ValorCotacao;
         f.valorCotacao = 3.7;
         l.empresas = {QStringLiteral("1"), QStringLiteral("2")};
         l.linhasProduto = {QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103")};
     }},
};

class Side {
public:
    explicit Side(Engine engine, const hostdb::DemoOptions &options)
        : database_(engine), handle_(database_.open()), name_(testsupport::engineName(engine))
    {
        hostdb::createSchema(handle_->driver());
        hostdb::DemoGenerator generator(handle_->driver(), options);
        generator.generate();
    }

    // Runs `dataSet` on this side's connection, registered as "Data_Base"
    // for the time of the call.
    Result run(const QString &dataSet, const Case &c, const QDate &first, const QDate &last)
    {
        db::Connection connection(QStringLiteral("Data_Base"));
        connection.setHandle(handle_.get());
        sales_results::ReportFilter f;
        f.codigoAlmoxarifado = 1;
        f.codigoMoeda = 1;
        f.dataCotacao = last;
        sales_results::ReportLists lists;
        c.apply(f, lists);
        sales_results::ReportDataSets dataSets;
        salestest::RecordedMessages messages;
        sales_results::writeListFilters(lists, f, dataSets, messages);

        db::Query q;
        sales_results::loadDataSet(q, dataSet);
        q.setUnidirectional(true);
        if (dataSet == QLatin1String("Q_Empresa") || dataSet == QLatin1String("Q_TabelaPreco")) {
            q.param(0).setText(QStringLiteral("1"));
        } else {
            sales_results::setReportParameters(q, f, first, last);
            if (dataSet == QLatin1String("Q_Total")) {
                const Result vendas = run(QStringLiteral("Q_Relatorio"), c, first, last);
                for (int i = 0; i < q.paramCount(); ++i) {
                    const QString stem = q.param(i).name().toUpper().chopped(2);
                    if (!q.param(i).name().endsWith(QLatin1String("_V"), Qt::CaseInsensitive))
                        continue;
                    const int col = vendas.columns.indexOf(stem);
                    // The totals of the last row, which the report's summary follows.
                    if (vendas.rows.empty() || col < 0)
                        q.param(i).setNull();
                    else
                        q.param(i).setValue(vendas.rows.back()[size_t(col)]);
                }
            }
        }
        q.open();
        Result r;
        for (int i = 0; i < q.fieldCount(); ++i)
            r.columns << q.field(i).fieldName().toUpper();
        for (; !q.eof(); q.next()) {
            Values row;
            for (int i = 0; i < q.fieldCount(); ++i)
                row.push_back(q.field(i).value());
            r.rows.push_back(std::move(row));
        }
        connection.close();
        return r;
    }

    QString name() const { return name_; }

private:
    testsupport::TestDatabase database_;
    std::unique_ptr<db::Handle> handle_;
    QString name_;
};

bool isNumber(const db::Variant &v) { return v.isNumeric(); }

// Text of a value for the canonical row order: numbers to 6 decimals.
QString sortText(const db::Variant &v)
{
    if (v.isNullOrEmpty())
        return QStringLiteral("~");
    if (isNumber(v))
        return QString::number(v.toDouble(), 'f', 6);
    if (v.type() == db::VarType::Date)
        return QString::number(v.toDays(), 'f', 6);
    return v.toText();
}

void canonicalOrder(std::vector<Values> &rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const Values &a, const Values &b) {
        for (size_t i = 0; i < a.size(); ++i) {
            const QString x = sortText(a[i]), y = sortText(b[i]);
            if (x != y)
                return x < y;
        }
        return false;
    });
}

// Whether two figures agree.  A figure that stands for a decimal of four
// places or fewer (as read by nearestShortDecimal, the reading arredonda
// rounds) must be that same decimal on both engines; past what a double
// holds such a figure comes with its decimal digits (sameValue compares
// those).  Any other figure (a percentage, an unrounded sum of converted
// amounts) may differ in the last bits of a double, 1e-13 of the figure.
bool sameFigure(double x, double y)
{
    const double magnitude = std::max({1.0, std::fabs(x), std::fabs(y)});
    const auto dx = hostdb::nearestShortDecimal(x), dy = hostdb::nearestShortDecimal(y);
    if (!dx || !dy || dx->places > 4 || dy->places > 4)
        return std::fabs(x - y) <= 1e-13 * magnitude;
    const auto a = hostdb::normalised(*dx), b = hostdb::normalised(*dy);
    return a.digits == b.digits && a.places == b.places;
}

::testing::AssertionResult sameValue(const db::Variant &a, const db::Variant &b)
{
    if (a.isNullOrEmpty() || b.isNullOrEmpty()) {
        if (a.isNullOrEmpty() == b.isNullOrEmpty())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "null against '" << qPrintable(sortText(a.isNullOrEmpty() ? b : a))
                                             << "'";
    }
    if (isNumber(a) || isNumber(b)) {
        // A figure of four places or fewer that no double holds: the
        // digits themselves must agree.
        const auto figureDigits = [](const db::Variant &v) {
            const QByteArray &t = v.decimalText();
            return !t.isEmpty() && (!t.contains('.') || t.size() - t.indexOf('.') - 1 <= 4);
        };
        if (figureDigits(a) || figureDigits(b)) {
            const QByteArray x = a.decimalText().isEmpty() ? db::shortestDecimalText(a.toDouble()) : a.decimalText();
            const QByteArray y = b.decimalText().isEmpty() ? db::shortestDecimalText(b.toDouble()) : b.decimalText();
            if (x == y)
                return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << x.toStdString() << " against " << y.toStdString();
        }
        const double x = a.toDouble(), y = b.toDouble();
        if (sameFigure(x, y))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << QString::number(x, 'g', 17).toStdString() << " against "
                                             << QString::number(y, 'g', 17).toStdString();
    }
    if (a.type() == db::VarType::Date || b.type() == db::VarType::Date) {
        if (std::fabs(a.toDays() - b.toDays()) < 1e-7)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "date " << qPrintable(a.toText()) << " against " << qPrintable(b.toText());
    }
    if (a.toText() == b.toText())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "'" << qPrintable(a.toText()) << "' against '" << qPrintable(b.toText()) << "'";
}

void compareEveryDataSet(Side &sqlite, Side &postgres, const QDate &first, const QDate &last)
{
    for (const QString &dataSet : sales_results::dataSetNames()) {
        for (const Case &c : kCases) {
            SCOPED_TRACE(qPrintable(dataSet + QStringLiteral(" / ") + QLatin1String(c.name)));
            Result a = sqlite.run(dataSet, c, first, last);
            Result b = postgres.run(dataSet, c, first, last);
            ASSERT_EQ(a.columns, b.columns);
            ASSERT_EQ(a.rows.size(), b.rows.size());
            if (dataSet != QLatin1String("Q_Empresa") && dataSet != QLatin1String("Q_TabelaPreco")
                && dataSet != QLatin1String("Q_Total")) {
                EXPECT_FALSE(a.rows.empty()) << "the demo data should give rows here";
            }
            if (dataSet == QLatin1String("Q_Relatorio")) {
                // Day and agent in the order the engines give, before the
                // canonical order hides it.
                const int day = a.columns.indexOf(QStringLiteral("DATA_FATURAMENTO"));
                const int agent = a.columns.indexOf(QStringLiteral("NOME_REPRESENTANTE"));
                for (size_t r = 0; r < a.rows.size(); ++r) {
                    ASSERT_TRUE(sameValue(a.rows[r][size_t(day)], b.rows[r][size_t(day)])) << "row " << r;
                    ASSERT_TRUE(sameValue(a.rows[r][size_t(agent)], b.rows[r][size_t(agent)])) << "row " << r;
                }
            }
            canonicalOrder(a.rows);
            canonicalOrder(b.rows);
            int failures = 0;
            for (size_t r = 0; r < a.rows.size() && failures < 10; ++r)
                for (int col = 0; col < a.columns.size(); ++col) {
                    // The session's user name is the one thing the engines
                    // are meant to give differently.
                    if (a.columns[col] == QLatin1String("USUARIO"))
                        continue;
                    const auto same = sameValue(a.rows[r][size_t(col)], b.rows[r][size_t(col)]);
                    if (!same) {
                        ADD_FAILURE() << "row " << r << " column " << qPrintable(a.columns[col]) << ": "
                                      << same.message();
                        ++failures;
                    }
                }
        }
    }
}

bool postgresConfigured()
{
    const auto engines = testsupport::engines();
    return std::find(engines.begin(), engines.end(), Engine::Postgres) != engines.end();
}

TEST(CrossEngineTest, EveryDataSetGivesTheSameRowsOnBothEngines)
{
    if (!postgresConfigured())
        GTEST_SKIP() << "PostgreSQL is not configured for this run (DRV_TEST_PG_CONNINFO)";

    hostdb::registerConnectionSetup();
    hostdb::DemoOptions options;
    options.items = 4000;
    options.days = 20;
    options.seed = 7;
    options.firstDay = QDate(2024, 3, 1);
    Side sqlite(Engine::Sqlite, options);
    Side postgres(Engine::Postgres, options);
    compareEveryDataSet(sqlite, postgres, QDate(2024, 3, 1), QDate(2024, 3, 20));
}

// A country-5860 company: the national currency without cents, amounts in
// the hundreds of millions per day and above a billion over the period.
TEST(CrossEngineTest, ACountry5860CompanyAboveABillionGivesTheSameRows)
{
    if (!postgresConfigured())
        GTEST_SKIP() << "PostgreSQL is not configured for this run (DRV_TEST_PG_CONNINFO)";

    hostdb::registerConnectionSetup();
    hostdb::DemoOptions options;
    options.items = 3000;
    options.days = 10;
    options.seed = 2;
    options.country5860 = true;
    options.firstDay = QDate(2024, 3, 1);
    Side sqlite(Engine::Sqlite, options);
    Side postgres(Engine::Postgres, options);
    const QDate first(2024, 3, 1), last(2024, 3, 10);

    // The premise: the period's gross sales in the national currency pass
    // a billion.
    const Result vendas = sqlite.run(QStringLiteral("Q_Relatorio"), kCases[0], first, last);
    ASSERT_FALSE(vendas.rows.empty());
    const int gross = vendas.columns.indexOf(QStringLiteral("VENDA_BRUTA_GERAL"));
    EXPECT_GT(vendas.rows.front()[size_t(gross)].toDouble(), 1e9);

    compareEveryDataSet(sqlite, postgres, first, last);
}

}  // namespace
