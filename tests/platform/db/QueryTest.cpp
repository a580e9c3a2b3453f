// Queries on both engines: named parameters, values and their kinds,
// streaming, navigation, cached edits, and engine errors kept raw.
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "tests/platform/db/DbEngineTest.h"

using db::Query;
using db::VarType;
using db::Variant;

namespace {

// 2024-02-29 is day 45351 of the serial (2024-01-01 is 45292, plus 31 days
// of January and 28 of February); 13:45:10 is 49510 seconds into the day.
constexpr double kLeapDay = 45351.0;
constexpr double kLeapDayAfternoon = 45351.0 + 49510.0 / 86400.0;

QStringList column(Query &q, const QString &name)
{
    QStringList values;
    for (; !q.eof(); q.next())
        values << q.fieldByName(name).asString();
    return values;
}

class QueryTest : public DbEngineTest {
protected:
    void SetUp() override
    {
        DbEngineTest::SetUp();
        exec(QStringLiteral("CREATE TABLE item (codigo integer, nome varchar(40), valor double precision, "
                            "data timestamp, foto %1)")
                 .arg(blobType()));
        exec(QStringLiteral("INSERT INTO item (codigo, nome, valor) VALUES (1, 'um', 1.5), (2, 'dois', 2.5), "
                            "(3, 'tres', 3.5), (12, 'doze', 12.5)"));
    }
};

TEST_P(QueryTest, NamedParameterIgnoresCaseAndTakesOneValueForEveryUse)
{
    Query q;
    q.setSql({QStringLiteral("SELECT nome FROM item"), QStringLiteral("WHERE codigo >= :Lim AND codigo < :LIM + 2"),
              QStringLiteral("ORDER BY codigo")});
    ASSERT_EQ(q.paramCount(), 1);
    q.paramByName(QStringLiteral("lim")).setInteger(2);
    q.open();
    EXPECT_EQ(column(q, QStringLiteral("nome")), (QStringList{QStringLiteral("dois"), QStringLiteral("tres")}));
}

TEST_P(QueryTest, DigitNamedParameterBoundAsTextComparesWithIntegerColumn)
{
    Query q;
    q.setSql({QStringLiteral("SELECT nome FROM item WHERE codigo = :1")});
    q.paramByName(QStringLiteral("1")).setText(QStringLiteral("12"));
    q.open();
    EXPECT_EQ(column(q, QStringLiteral("nome")), QStringList{QStringLiteral("doze")});
}

TEST_P(QueryTest, PreparedStatementRunsAgainWithNewValues)
{
    db::Driver &driver = handle_->driver();
    auto insert = driver.prepare(QStringLiteral("INSERT INTO item (codigo, nome) VALUES (%1, %2)")
                                     .arg(driver.placeholder(0), driver.placeholder(1)));
    for (int code : {20, 21, 22}) {
        insert->bind(0, Variant::fromInteger(code));
        insert->bind(1, Variant::fromUString(QStringLiteral("n%1").arg(code)));
        insert->execute();
    }
    Query q;
    q.setSql({QStringLiteral("SELECT nome FROM item WHERE codigo >= 20 ORDER BY codigo")});
    q.open();
    EXPECT_EQ(column(q, QStringLiteral("nome")),
              (QStringList{QStringLiteral("n20"), QStringLiteral("n21"), QStringLiteral("n22")}));
}

TEST_P(QueryTest, UnknownParameterNameIsAnError)
{
    Query q;
    q.setSql({QStringLiteral("SELECT nome FROM item WHERE codigo = :codigo")});
    try {
        q.paramByName(QStringLiteral("nome"));
        FAIL() << "no error";
    } catch (const db::Error &e) {
        EXPECT_STREQ(e.what(), "Parameter 'nome' not found");
    }
}

TEST_P(QueryTest, NullParameterStoresSqlNull)
{
    Query insert;
    insert.setSql({QStringLiteral("INSERT INTO item (codigo, nome) VALUES (:codigo, :nome)")});
    insert.paramByName(QStringLiteral("codigo")).setInteger(20);
    insert.paramByName(QStringLiteral("nome")).setNull();
    insert.execSQL();
    EXPECT_EQ(insert.rowsAffected(), 1);

    Query q;
    q.setSql({QStringLiteral("SELECT codigo, nome FROM item WHERE nome IS NULL")});
    q.open();
    ASSERT_FALSE(q.isEmpty());
    EXPECT_EQ(q.fieldByName(QStringLiteral("codigo")).asInteger(), 20);
    EXPECT_TRUE(q.fieldByName(QStringLiteral("nome")).isNull());
    EXPECT_EQ(q.fieldByName(QStringLiteral("nome")).asString(), QString());
    q.next();
    EXPECT_TRUE(q.eof());
}

TEST_P(QueryTest, ValuesComeBackWithTheirKinds)
{
    const QByteArray picture("\x00\x01\x02\xff", 4);
    Query insert;
    insert.setSql({QStringLiteral("INSERT INTO item (codigo, nome, valor, data, foto)"),
                   QStringLiteral("VALUES (:c, :n, :v, :d, :f)")});
    insert.paramByName(QStringLiteral("c")).setInteger(7);
    insert.paramByName(QStringLiteral("n")).setText(QStringLiteral("Ação"));
    insert.paramByName(QStringLiteral("v")).setFloat(1234.5);
    insert.paramByName(QStringLiteral("d")).setDateTime(kLeapDayAfternoon);
    insert.paramByName(QStringLiteral("f")).setValue(Variant::fromBlob(picture));
    insert.execSQL();
    insert.paramByName(QStringLiteral("c")).setInteger(8);
    insert.paramByName(QStringLiteral("d")).setDateTime(kLeapDay + 1);
    insert.paramByName(QStringLiteral("f")).setNull();
    insert.execSQL();

    Query q;
    q.setSql({QStringLiteral("SELECT codigo, nome, valor, data, foto, 5000000000 AS grande FROM item"),
              QStringLiteral("WHERE codigo >= 7 ORDER BY codigo")});
    q.open();
    const auto kinds = [&] {
        std::vector<VarType> k;
        for (int i = 0; i < q.fieldCount(); ++i)
            k.push_back(q.field(i).value().type());
        return k;
    }();
    EXPECT_EQ(kinds, (std::vector<VarType>{VarType::Integer, VarType::UString, VarType::Double, VarType::Date,
                                            VarType::Blob, VarType::Int64}));
    EXPECT_EQ(q.field(0).asInteger(), 7);
    EXPECT_EQ(q.field(1).asString(), QStringLiteral("Ação"));
    EXPECT_EQ(q.field(2).asFloat(), 1234.5);
    EXPECT_EQ(q.field(2).asString(), QStringLiteral("1234,5"));
    EXPECT_NEAR(q.field(3).asDateTime(), kLeapDayAfternoon, 1e-9);
    EXPECT_EQ(q.field(3).displayText(), QStringLiteral("29/02/2024 13:45:10"));
    EXPECT_EQ(q.field(4).value().toBlob(), picture);
    EXPECT_EQ(q.field(5).asInteger(), 5000000000LL);
    // Declared kinds: from the column's type, else from the first value.
    EXPECT_EQ(q.field(3).type(), VarType::Date);
    EXPECT_EQ(q.field(5).type(), VarType::Int64);

    q.next();
    EXPECT_EQ(q.field(3).displayText(), QStringLiteral("01/03/2024"));
    EXPECT_TRUE(q.field(4).isNull());
}

// A value's kind comes from its column, never from what its text looks
// like: a name or code "2024-01-05" stays text, a date column gives dates,
// and a date the statement computes is a date once named as one.
TEST_P(QueryTest, TextThatLooksLikeADateStaysText)
{
    exec(QStringLiteral("INSERT INTO item (codigo, nome, data) VALUES (20, '2024-01-05', '2024-02-29 13:45:10'), "
                        "(21, '2024-01-05 00:00:00', NULL)"));
    Query q;
    q.setSql({QStringLiteral("SELECT nome, data, max(data) OVER () AS ultima, nome AS texto FROM item"),
              QStringLiteral("WHERE codigo >= 20 ORDER BY codigo")});
    q.setDateFields({QStringLiteral("ULTIMA")});
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("nome")).type(), VarType::UString);
    EXPECT_EQ(q.fieldByName(QStringLiteral("nome")).value().type(), VarType::UString);
    EXPECT_EQ(q.fieldByName(QStringLiteral("nome")).asString(), QStringLiteral("2024-01-05"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("data")).value().type(), VarType::Date);
    EXPECT_EQ(q.fieldByName(QStringLiteral("ultima")).value().type(), VarType::Date);
    EXPECT_NEAR(q.fieldByName(QStringLiteral("ultima")).asDateTime(), kLeapDayAfternoon, 1e-9);
    q.next();
    EXPECT_EQ(q.fieldByName(QStringLiteral("texto")).value().type(), VarType::UString);
    EXPECT_EQ(q.fieldByName(QStringLiteral("texto")).asString(), QStringLiteral("2024-01-05 00:00:00"));
}

// A decimal read from one statement and bound on another arrives with every
// digit (PostgreSQL's numeric; SQLite holds the double on both sides).
TEST_P(QueryTest, ADecimalReadAndBoundAgainKeepsEveryDigit)
{
    const QString exact = QStringLiteral("CAST('64081401508.83580000000001' AS NUMERIC(30,14))");
    Query read;
    read.setSqlText(QStringLiteral("SELECT %1 AS v FROM item WHERE codigo = 1").arg(exact));
    read.open();
    const Variant v = read.field(0).value();
    EXPECT_EQ(v.toDouble(), 64081401508.8358);

    Query compare;
    compare.setSqlText(QStringLiteral("SELECT CASE WHEN :v = %1 THEN 1 ELSE 0 END AS igual FROM item WHERE codigo = 1")
                           .arg(exact));
    compare.paramByName(QStringLiteral("v")).setValue(v);
    compare.open();
    EXPECT_EQ(compare.field(0).asInteger(), 1);
}

TEST_P(QueryTest, FieldsByNameInAnyCaseAndByPosition)
{
    Query q;
    q.setSql({QStringLiteral("SELECT codigo AS \"Codigo\", nome FROM item WHERE codigo = 2")});
    q.open();
    EXPECT_EQ(q.fieldNames(), (QStringList{QStringLiteral("Codigo"), QStringLiteral("nome")}));
    EXPECT_EQ(&q.fieldByName(QStringLiteral("CODIGO")), &q.field(0));
    EXPECT_EQ(q.fieldByName(QStringLiteral("NoMe")).asString(), QStringLiteral("dois"));
    EXPECT_EQ(q.findField(QStringLiteral("valor")), nullptr);
    EXPECT_THROW(q.fieldByName(QStringLiteral("valor")), db::Error);
}

TEST_P(QueryTest, ReopeningKeepsFieldsAndLabels)
{
    Query q;
    q.setSql({QStringLiteral("SELECT nome FROM item WHERE codigo = :c")});
    q.paramByName(QStringLiteral("c")).setInteger(1);
    q.open();
    db::Field *nome = &q.fieldByName(QStringLiteral("nome"));
    nome->setDisplayLabel(QStringLiteral("Nome"));
    q.paramByName(QStringLiteral("c")).setInteger(3);
    q.open();
    EXPECT_EQ(&q.fieldByName(QStringLiteral("nome")), nome);
    EXPECT_EQ(nome->asString(), QStringLiteral("tres"));
    EXPECT_EQ(nome->displayLabel(), QStringLiteral("Nome"));
}

TEST_P(QueryTest, BidirectionalNavigationKeepsRowsAndCounts)
{
    Query q;
    q.setSql({QStringLiteral("SELECT codigo FROM item ORDER BY codigo")});
    q.open();
    auto code = [&] { return q.field(0).asInteger(); };
    EXPECT_TRUE(q.bof());
    EXPECT_EQ(code(), 1);
    q.next();
    q.next();
    EXPECT_EQ(code(), 3);
    q.prior();
    EXPECT_EQ(code(), 2);
    EXPECT_EQ(q.recordCount(), 4);
    EXPECT_EQ(q.recNo(), 1);  // counting does not move
    q.next();
    q.next();
    EXPECT_EQ(code(), 12);
    EXPECT_FALSE(q.eof());
    q.next();
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(code(), 12);  // stays on the last row
    q.first();
    EXPECT_TRUE(q.bof());
    EXPECT_FALSE(q.eof());
    EXPECT_EQ(code(), 1);
    q.moveTo(2);
    EXPECT_EQ(code(), 3);
}

TEST_P(QueryTest, EmptyResultIsBothEnds)
{
    Query q;
    q.setSql({QStringLiteral("SELECT codigo FROM item WHERE codigo < 0")});
    q.open();
    EXPECT_TRUE(q.isEmpty());
    EXPECT_TRUE(q.eof());
    EXPECT_TRUE(q.bof());
    EXPECT_EQ(q.recordCount(), 0);
    EXPECT_TRUE(q.field(0).isNull());
}

TEST_P(QueryTest, UnidirectionalStreamsALargeResult)
{
    Query q;
    q.setUnidirectional(true);
    q.setSql({QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000)"),
              QStringLiteral("SELECT i FROM n")});
    q.open();
    int64_t count = 0;
    int64_t sum = 0;
    int64_t last = 0;
    for (; !q.eof(); q.next()) {
        last = q.field(0).asInteger();
        sum += last;
        ++count;
    }
    EXPECT_EQ(count, 200000);
    EXPECT_EQ(sum, 20000100000LL);  // 200000 * 200001 / 2
    EXPECT_EQ(last, 200000);
    try {
        q.first();
        FAIL() << "first() went back on a unidirectional query";
    } catch (const db::Error &e) {
        EXPECT_STREQ(e.what(), "Operation not allowed on a unidirectional dataset");
    }
}

TEST_P(QueryTest, QueriesInterleaveOnOneConnection)
{
    // The report reopens one data set per row of another while that one is
    // still being read; on PostgreSQL the first result must be set aside.
    Query outer;
    outer.setSql({QStringLiteral("SELECT codigo FROM item ORDER BY codigo")});
    outer.open();
    Query inner;
    inner.setSql({QStringLiteral("SELECT nome FROM item WHERE codigo = :c")});
    QStringList names;
    for (; !outer.eof(); outer.next()) {
        inner.paramByName(QStringLiteral("c")).setInteger(outer.field(0).asInteger());
        inner.open();
        names << inner.field(0).asString();
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("um"), QStringLiteral("dois"), QStringLiteral("tres"),
                                  QStringLiteral("doze")}));
}

// A large result read while other statements run between its rows, as the
// analytic report reads its items and reopens each day's returns: every
// row arrives in order, and afterwards the session is as it was, in a
// transaction of its own or in none.
TEST_P(QueryTest, AStreamReadAlongsideOtherStatementsLeavesTheSessionAsItWas)
{
    auto stream = [&](int64_t limit) {
        Query outer;
        outer.setUnidirectional(true);
        outer.setSql({QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :lim)"),
                      QStringLiteral("SELECT i FROM n")});
        outer.paramByName(QStringLiteral("lim")).setInteger(limit);
        outer.open();
        Query inner;
        inner.setSql({QStringLiteral("SELECT nome FROM item WHERE codigo = :c")});
        int64_t count = 0, sum = 0;
        QStringList names;
        for (; !outer.eof(); outer.next()) {
            ++count;
            sum += outer.field(0).asInteger();
            if (outer.field(0).asInteger() % 2500 == 1) {
                inner.paramByName(QStringLiteral("c")).setInteger(count % 3 + 1);
                inner.open();
                names << inner.field(0).asString();
            }
        }
        EXPECT_EQ(count, limit);
        EXPECT_EQ(sum, limit * (limit + 1) / 2);
        return names;
    };
    // Rows 1, 2501, 5001 and 7501 look up the codes 1 % 3 + 1 = 2,
    // 2501 % 3 + 1 = 3, 5001 % 3 + 1 = 1 and 7501 % 3 + 1 = 2.
    EXPECT_EQ(stream(10000), (QStringList{QStringLiteral("dois"), QStringLiteral("tres"), QStringLiteral("um"),
                                          QStringLiteral("dois")}));
    // No transaction was left open: a failed command does not spoil the next.
    EXPECT_THROW(exec(QStringLiteral("SELECT * FROM tabela_inexistente")), db::Error);
    Query after;
    after.setSql({QStringLiteral("SELECT COUNT(*) FROM item")});
    after.open();
    EXPECT_EQ(after.field(0).asInteger(), 4);

    // Inside the session's own transaction the stream commits nothing.
    exec(QStringLiteral("BEGIN"));
    exec(QStringLiteral("INSERT INTO item (codigo, nome) VALUES (99, 'provisorio')"));
    stream(3000);
    exec(QStringLiteral("ROLLBACK"));
    after.open();
    EXPECT_EQ(after.field(0).asInteger(), 4);
}

TEST_P(QueryTest, CachedEditsStayInMemory)
{
    Query q;
    q.setSql({QStringLiteral("SELECT codigo, nome FROM item ORDER BY codigo")});
    q.open();
    EXPECT_THROW(q.field(1).setValue(Variant::fromUString(QStringLiteral("x"))), db::Error);
    q.edit();
    q.fieldByName(QStringLiteral("nome")).setValue(Variant::fromUString(QStringLiteral("mudado")));
    q.post();
    q.next();
    q.edit();
    q.field(1).setValue(Variant::fromUString(QStringLiteral("descartado")));
    q.cancel();
    q.first();
    EXPECT_EQ(column(q, QStringLiteral("nome")),
              (QStringList{QStringLiteral("mudado"), QStringLiteral("dois"), QStringLiteral("tres"),
                           QStringLiteral("doze")}));

    Query fresh;
    fresh.setSql({QStringLiteral("SELECT nome FROM item WHERE codigo = 1")});
    fresh.open();
    EXPECT_EQ(fresh.field(0).asString(), QStringLiteral("um"));
}

TEST_P(QueryTest, EngineErrorKeepsTheRawText)
{
    Query q;
    q.setSql({QStringLiteral("SELECT * FROM tabela_inexistente")});
    try {
        q.open();
        FAIL() << "no error";
    } catch (const db::Error &e) {
        EXPECT_TRUE(e.fromEngine());
        EXPECT_EQ(QString::fromUtf8(e.what()), e.databaseText());
        if (onPostgres()) {
            EXPECT_TRUE(e.databaseText().startsWith(
                QStringLiteral("ERROR:  relation \"tabela_inexistente\" does not exist")))
                << e.what();
            EXPECT_EQ(e.nativeCode(), QStringLiteral("42P01"));
        } else {
            EXPECT_EQ(e.databaseText(), QStringLiteral("no such table: tabela_inexistente"));
            EXPECT_EQ(e.nativeCode(), QStringLiteral("1"));
        }
    }
    EXPECT_FALSE(q.active());
}

TEST_P(QueryTest, ErrorWhileStreamingReachesTheCaller)
{
    // The third row fails (PostgreSQL: division by zero; SQLite, which
    // divides by zero into null: integer overflow); the first rows arrive,
    // then the engine's error surfaces from next().
    const QString failing = onPostgres()
                                ? QStringLiteral("10 / (3 - codigo)")
                                : QStringLiteral("CASE WHEN codigo < 3 THEN 10 / (3 - codigo) "
                                                 "ELSE abs(-9223372036854775807 - 1) END");
    Query q;
    q.setSql({QStringLiteral("SELECT %1 AS r FROM (SELECT codigo FROM item ORDER BY codigo) s").arg(failing)});
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 5);
    q.next();
    EXPECT_EQ(q.field(0).asInteger(), 10);
    EXPECT_THROW(q.next(), db::Error);
}

INSTANTIATE_TEST_SUITE_P(Engines, QueryTest, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::EngineName{});

}  // namespace
