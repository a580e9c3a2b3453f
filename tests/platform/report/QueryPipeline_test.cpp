// A report over a database query: the rows stream from a unidirectional
// query, groups break on them, and a second production runs the query
// again.  SQLite only: the pipeline sees the database layer, not the engine.
#include "ReportTestSupport.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/report/QueryPipeline.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace report;
using namespace reporttest;

namespace {

// Rows go in out of order within a day (D2 gets 10 before -0,5), so only the query's ORDER BY puts
// them in sequence. The loop at the end runs the same report twice with the same pipeline and the
// same expected texts, so the second production has to see all five rows again.
TEST(QueryPipeline, StreamsAUnidirectionalQueryAndReopensItForTheNextProduction)
{
    testsupport::TestDatabase database(testsupport::Engine::Sqlite);
    auto handle = database.open();
    db::Connection connection(QStringLiteral("Data_Base"));
    connection.setHandle(handle.get());
    db::Query ddl;
    ddl.setSqlText(QStringLiteral("CREATE TABLE vendas (dia VARCHAR(10), qtde NUMERIC(12,2))"));
    ddl.execSQL();
    const std::pair<const char *, double> rows[] = {{"D1", 1.5}, {"D1", 2.25}, {"D2", 10}, {"D2", -0.5}, {"D3", 4}};
    for (const auto &[day, qty] : rows) {
        db::Query ins;
        ins.setSqlText(QStringLiteral("INSERT INTO vendas (dia, qtde) VALUES (:dia, :qtde)"));
        ins.paramByName(QStringLiteral("dia")).setText(QString::fromLatin1(day));
        ins.paramByName(QStringLiteral("qtde")).setFloat(qty);
        ins.execSQL();
    }

    db::Query q;
    // A unidirectional query is read forward once. The second production therefore gets its rows
    // only if the query is run again, not read on from where the first production left it.
    q.setUnidirectional(true);
    q.setSqlText(QStringLiteral("SELECT dia, qtde FROM vendas ORDER BY dia, qtde"));
    q.open();
    QueryPipeline pipeline(q);
    Report r("vendas");
    r.setPipeline(&pipeline);
    Group &g = r.addGroup(Group("gDia", "DIA"));
    g.footer = Band("fDia", 5);
    // resetOn("gDia") restarts the sum at each change of DIA. So the D2 footer reads 9,50, not the
    // running total of 3,75 + 9,50 = 13,25.
    g.footer.add(Element::dbText("dia", "DIA").at(0, 0.5).size(20, 4))
        .add(Element::calc("soma", CalcKind::Sum, "QTDE").resetOn("gDia").at(30, 0.5).size(20, 4).align(Align::Right)
                 .format("#,0.00;-#,0.00"));
    r.summary = Band("total", 5);
    r.summary.add(Element::label("t", "Total").at(0, 0.5).size(20, 4))
        .add(Element::calc("geral", CalcKind::Sum, "QTDE").at(30, 0.5).size(20, 4).align(Align::Right)
                 .format("#,0.00;-#,0.00"));

    // D1: 1,5 + 2,25; D2: -0,5 + 10; D3: 4; all: 17,25.
    const QStringList expected = {"D1", "3,75", "D2", "9,50", "D3", "4,00", "Total", "17,25"};
    for (int production = 1; production <= 2; ++production) {
        PageCollector pages;
        r.produce(pages);
        // The expected list holds only the three group footers and the summary, all on one page.
        ASSERT_EQ(pages.pages.size(), 1u);
        EXPECT_EQ(pages.texts(1), expected) << "production " << production;
    }
}

}  // namespace
