// The host functions on each engine, against values worked out by hand on a
// small fixture of quotations and costs.
#include "tests/hostdb/HostDbTest.h"

#include "platform/db/Error.h"
#include "platform/db/IsoDateTime.h"

#include <QDateTime>

#include <cmath>

namespace {

using db::Variant;
using testsupport::Engine;

// Dereferences the parse result without a check, so only well-formed ISO literals may be passed.
Variant ts(const char *iso) { return Variant::fromDate(*db::parseIsoDateTime(QString::fromLatin1(iso))); }
// Turns a date result back into ISO text through its day count, so results can be compared as
// strings.
QString iso(const Variant &v) { return db::isoDateTimeText(v.toDays()); }

class HostFunctionsTest : public HostDbTest {
protected:
    void SetUp() override
    {
        // The base SetUp creates the schema, so it must run before the fixture rows are inserted.
        HostDbTest::SetUp();
        // Rates in R$: US$ 5.00 from 01/03, 5.10 from 04/03; € 5.50 from
        // 01/03, 6.00 from 05/03.  Costs of product 7 in company 1,
        // warehouse 2: 10.50 from 01/03, 11.25 from 10/03; product 8 gets
        // a cost at 15:00 of 10/03.
        exec(QStringLiteral(
            "INSERT INTO config_vorda (codigo_pais_empresa, moeda_nacional, nomenclatura_registro_exterior) "
            "VALUES (1058, 1, 'CNPJ');"
            "INSERT INTO indice (codigo_indice, cifra, descricao) VALUES (1, 'R$', 'REAL'), (2, 'US$', 'DOLAR'),"
            " (3, '€', 'EURO'), (4, NULL, 'SEM SIMBOLO');"
            "INSERT INTO cotacao (codigo_indice, data, valor) VALUES (2, '2024-03-01 00:00:00', 5.00),"
            " (2, '2024-03-04 00:00:00', 5.10), (3, '2024-03-01 00:00:00', 5.50), (3, '2024-03-05 00:00:00', 6.00);"
            "INSERT INTO custo_medio (sequencial_produto, codigo_empresa, codigo_almoxarifado, data, custo_unitario)"
            " VALUES (7, 1, 2, '2024-03-01 00:00:00', 10.5), (7, 1, 2, '2024-03-10 00:00:00', 11.25),"
            " (7, 1, 3, '2024-03-05 00:00:00', 99), (8, 1, 2, '2024-03-10 15:00:00', 3);"
            "INSERT INTO empresas_permitidas (codigo_empresa) VALUES (1), (2)"));
    }

    // The error a statement raises, translated by mensagem_erro.
    QString translatedError(const QString &sql, const std::vector<Variant> &params)
    {
        // Any db::Error raised while running the statement is caught here, and its raw database
        // text is passed through mensagem_erro.
        try {
            value(sql, params);
        } catch (const db::Error &e) {
            // Runs on the same connection that has just failed, so this also relies on the
            // connection still being usable.
            return value(QStringLiteral("SELECT mensagem_erro(:1)"), {Variant::fromUString(e.databaseText())}).toText();
        }
        // A sentinel that makes a statement which did not fail show up readably in the failed
        // comparison.
        return QStringLiteral("<no error>");
    }
};

TEST_P(HostFunctionsTest, ArredondaRoundsLikeOracle)
{
    struct Case {
        double value;
        int decimals;
        double expected;
    };
    // The expected values treat each literal as its decimal figure. 1.005 and 2.675 round up
    // although their nearest doubles lie just below the half. Halves go away from zero (2.5 to 3,
    // -2.5 to -3), and -1 decimals round to tens (1234.5 to 1230).
    for (const Case &c : {Case{1.005, 2, 1.01}, Case{2.675, 2, 2.68}, Case{-2.5, 0, -3}, Case{2.5, 0, 3},
                          Case{-1.005, 2, -1.01}, Case{1234.5, -1, 1230}, Case{9.995, 2, 10}}) {
        // Bound as a double (a double column on PostgreSQL) and as a number.
        const auto asDouble = value(QStringLiteral("SELECT arredonda(CAST(:1 AS DOUBLE PRECISION), :2)"),
                                    {Variant::fromDouble(c.value), Variant::fromInt64(c.decimals)});
        EXPECT_DOUBLE_EQ(asDouble.toDouble(), c.expected) << c.value << " to " << c.decimals;
        const auto asNumber = value(QStringLiteral("SELECT arredonda(:1, :2)"),
                                    {Variant::fromDouble(c.value), Variant::fromInt64(c.decimals)});
        EXPECT_DOUBLE_EQ(asNumber.toDouble(), c.expected) << c.value << " to " << c.decimals;
    }
    // A null value or a null number of places gives null.
    EXPECT_TRUE(value(QStringLiteral("SELECT arredonda(NULL, 2)")).isNull());
    EXPECT_TRUE(value(QStringLiteral("SELECT arredonda(1.5, NULL)")).isNull());
}

// A rounded quotient and a rounded converted amount worked out on the
// decimals, on both engines alike.
TEST_P(HostFunctionsTest, ArredondaQuocienteRoundsTheDecimalQuotient)
{
    struct Case {
        const char *sql;
        double expected;
    };
    const Case cases[] = {
        // 1629.8481 / 311.429 = 5.23344999984...
        {"SELECT arredonda_quociente(1629.8481, 311.429, 4)", 5.2334},
        // 10258151.255 / 31 = 330908.105, exactly on the half.
        {"SELECT arredonda_quociente(10258151.255, 31, 2)", 330908.11},
        {"SELECT arredonda_quociente(-10258151.255, 31, 2)", -330908.11},
        // Halves of either sign, from a divisor of either sign, and a
        // quotient a hair past the half below zero.
        {"SELECT arredonda_quociente(10258151.255, -31, 2)", -330908.11},
        {"SELECT arredonda_quociente(-10258151.255, -31, 2)", 330908.11},
        {"SELECT arredonda_quociente(5, -8, 2)", -0.63},
        {"SELECT arredonda_quociente(-1629.8481, 311.429, 4)", -5.2334},
        // 131.25 x 5.4703 / 5.25 = 136.7575.
        {"SELECT arredonda_quociente(produto_exato(131.25, 5.4703), 5.25, 3)", 136.758},
        // 9.0085 x 9241764.6445 x 913.644 / 9.5143 = 7994799055.70344935...;
        // the product of the doubles is 7994799055.70345.
        {"SELECT arredonda_quociente(produto_exato(9.0085, 9241764.6445, 913.644), 9.5143, 4)", 7994799055.7034},
    };
    // An exact EXPECT_EQ, not DOUBLE_EQ: the result must be the very double nearest the rounded
    // decimal.
    for (const auto &c : cases)
        EXPECT_EQ(value(QString::fromLatin1(c.sql)).toDouble(), c.expected)
            << c.sql;
    // A zero divisor gives null rather than a division error.
    EXPECT_TRUE(value(QStringLiteral("SELECT arredonda_quociente(1, 0, 2)")).isNull());
    EXPECT_TRUE(value(QStringLiteral("SELECT arredonda_quociente(NULL, 2, 2)")).isNull());
    // A null inside produto_exato makes the product null, and the null carries through the
    // quotient.
    EXPECT_TRUE(value(QStringLiteral("SELECT arredonda_quociente(produto_exato(2, NULL), 2, 2)")).isNull());
    // A null divisor or number of places gives null too: on PostgreSQL the
    // function is not declared STRICT (so that it can be inlined), and its
    // body must give null by itself.
    EXPECT_TRUE(value(QStringLiteral("SELECT arredonda_quociente(1, NULL, 2)")).isNull());
    EXPECT_TRUE(value(QStringLiteral("SELECT arredonda_quociente(1, 2, NULL)")).isNull());
}

// A window sum follows its frame from row to row: a sum given for one row
// is not given again once a value has come into the frame or left it.
TEST_P(HostFunctionsTest, WindowSumsFollowTheirFrameFromRowToRow)
{
    // With one-by-one double addition, 0.1 + 0.2 is 0.30000000000000004. The exact 0.3 expected
    // below for key 2 shows soma_exata does not add that way.
    const QString four = QStringLiteral(
        "(SELECT 1 AS k, 0.1 AS v UNION ALL SELECT 2, 0.2 UNION ALL SELECT 3, 0.3 UNION ALL SELECT 4, 1.25) t");
    struct Case {
        const char *window;
        int key;
        double expected;
    };
    // With one preceding row, the frames are {0.1}, {0.1, 0.2}, {0.2, 0.3} and {0.3, 1.25}. So 0.5
    // at key 3 needs 0.1 taken out again. ORDER BY k alone frames from the first row, giving 0.6
    // at key 3. An empty window sums all four rows, 1.85, for every key.
    const Case cases[] = {
        {"ORDER BY k ROWS BETWEEN 1 PRECEDING AND CURRENT ROW", 1, 0.1},
        {"ORDER BY k ROWS BETWEEN 1 PRECEDING AND CURRENT ROW", 2, 0.3},
        {"ORDER BY k ROWS BETWEEN 1 PRECEDING AND CURRENT ROW", 3, 0.5},
        {"ORDER BY k ROWS BETWEEN 1 PRECEDING AND CURRENT ROW", 4, 1.55},
        {"ORDER BY k", 3, 0.6},
        {"", 1, 1.85},
        {"", 4, 1.85},
    };
    for (const auto &c : cases) {
        // The two-string arg fills %1 and %2; the following arg(c.key) then fills %3, the lowest
        // marker left.
        const QString sql = QStringLiteral("SELECT V FROM (SELECT k, soma_exata(v) OVER (%1) AS V FROM %2) w WHERE k = %3")
                                .arg(QLatin1String(c.window), four)
                                .arg(c.key);
        EXPECT_EQ(value(sql).toDouble(), c.expected) << qPrintable(sql);
    }
}

// Figures of four places past what a double holds (some 10^11): sums,
// differences, roundings and quotients keep every place, and a column named
// an exact figure gives its digits, on both engines alike.
TEST_P(HostFunctionsTest, ExactFunctionsKeepFourPlacesPastWhatADoubleHolds)
{
    // Six values of 90000000000.0001 and one of 9999999999.9993 (keys 1 to
    // 7) add up to 549999999999.9999, whose nearest double is read as
    // 550000000000.
    const QString seven = QStringLiteral(
        "(SELECT 1 AS k, 90000000000.0001 AS v UNION ALL SELECT 2, 90000000000.0001 UNION ALL "
        "SELECT 3, 90000000000.0001 UNION ALL SELECT 4, 90000000000.0001 UNION ALL SELECT 5, 90000000000.0001 "
        "UNION ALL SELECT 6, 90000000000.0001 UNION ALL SELECT 7, 9999999999.9993) t");
    struct Case {
        QString sql;
        const char *expected;
    };
    // Traces: keys 5 to 7 give 2 x 90000000000.0001 + 9999999999.9993 = 189999999999.9995. Also 70
    // - 549999999999.9999 = -549999999929.9999. Rounded to 3 places, the sum is 550000000000.000.
    const Case cases[] = {
        {"SELECT soma_exata(v) AS V FROM " + seven, "549999999999.9999"},
        // Sums of sums: three and four values by group, then added again.
        {"SELECT soma_exata(s) AS V FROM (SELECT soma_exata(v) AS s FROM " + seven + " GROUP BY k < 4) g",
         "549999999999.9999"},
        // A sliding window frame takes values out again: keys 5 to 7.
        {"SELECT V FROM (SELECT k, soma_exata(v) OVER (ORDER BY k ROWS BETWEEN 2 PRECEDING AND CURRENT ROW) AS V FROM "
             + seven + ") w WHERE k = 7",
         "189999999999.9995"},
        {"SELECT diferenca_exata(70.00, soma_exata(v)) AS V FROM " + seven, "-549999999929.9999"},
        {"SELECT arredonda(soma_exata(v), 3) AS V FROM " + seven, "550000000000"},
        // 549999999999.9999 - 0.005 = 549999999999.9949, below the half.
        {"SELECT arredonda(diferenca_exata(soma_exata(v), 0.005), 2) AS V FROM " + seven, "549999999999.99"},
        {"SELECT arredonda(diferenca_exata(70, soma_exata(v)), 2) AS V FROM " + seven, "-549999999930"},
        // 1099999999999.9998 / 2 = 549999999999.9999.
        {"SELECT arredonda_quociente(produto_exato(soma_exata(v), 2), 2, 4) AS V FROM " + seven,
         "549999999999.9999"},
        // Well below that a double holds four places, and the result is one.
        {"SELECT soma_exata(v) AS V FROM (SELECT 1234.5678 AS v UNION ALL SELECT 0.0001) t", "1234.5679"},
    };
    for (const Case &c : cases) {
        auto st = driver().prepare(c.sql);
        // Names the result column as an exact figure, which is why every query above aliases its
        // result V.
        st->setDecimalColumns({QStringLiteral("V")});
        st->execute();
        std::vector<Variant> row;
        ASSERT_TRUE(st->fetch(row)) << qPrintable(c.sql);
        const Variant &v = row.at(0);
        EXPECT_TRUE(v.isNumeric()) << qPrintable(c.sql) << " gave " << qPrintable(v.toText());
        // Uses the decimal digits when the driver returns them, otherwise the shortest text of the
        // double. The last case, which fits a double, may come back either way.
        const QByteArray digits = v.decimalText().isEmpty() ? db::shortestDecimalText(v.toDouble()) : v.decimalText();
        EXPECT_EQ(digits.toStdString(), c.expected) << qPrintable(c.sql);
    }
}

TEST_P(HostFunctionsTest, DayFunctions)
{
    EXPECT_EQ(iso(value(QStringLiteral("SELECT trunc_dia(:1)"), {ts("2024-03-05 13:45:10")})),
              QStringLiteral("2024-03-05 00:00:00"));
    // 18:00 plus 1.5 days crosses the leap day: 2024-02-28 18:00 + 36 h = 2024-03-01 06:00.
    EXPECT_EQ(iso(value(QStringLiteral("SELECT soma_dias(:1, 1.5)"), {ts("2024-02-28 18:00:00")})),
              QStringLiteral("2024-03-01 06:00:00"));
    // The last second of a day, as the report's period end is written.
    EXPECT_EQ(iso(value(QStringLiteral("SELECT soma_dias(trunc_dia(:1), 0.99999)"), {ts("2024-03-05 13:45:10")})),
              QStringLiteral("2024-03-05 23:59:59"));
    // The first date minus the second: 1.5 days here, and -30 when the earlier date comes first.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT dias_entre(:1, :2)"), {ts("2024-03-06 12:00:00"), ts("2024-03-05 00:00:00")})
                         .toDouble(),
                     1.5);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("SELECT dias_entre(:1, :2)"), {ts("2024-03-01 00:00:00"), ts("2024-03-31 00:00:00")})
                         .toDouble(),
                     -30);
    EXPECT_TRUE(value(QStringLiteral("SELECT trunc_dia(:1)"), {Variant::null()}).isNull());
}

TEST_P(HostFunctionsTest, Formata09)
{
    // Two digits at least, with one leading position for the sign: a space when non-negative, '-'
    // when negative. 100 keeps its three digits.
    const std::pair<int, const char *> cases[] = {{5, " 05"}, {12, " 12"}, {-5, "-05"}, {100, " 100"}, {0, " 00"}};
    for (const auto &[n, text] : cases)
        EXPECT_EQ(value(QStringLiteral("SELECT formata_09(:1)"), {Variant::fromInt64(n)}).toText(),
                  QString::fromLatin1(text));
    // 5.6 is rounded to 6, not truncated.
    EXPECT_EQ(value(QStringLiteral("SELECT formata_09(5.6)")).toText(), QStringLiteral(" 06"));
    EXPECT_TRUE(value(QStringLiteral("SELECT formata_09(NULL)")).isNull());
    EXPECT_EQ(value(QStringLiteral("SELECT formata_09(codigo_indice) || ' - ' || descricao FROM indice "
                                   "WHERE codigo_indice = 3"))
                  .toText(),
              QStringLiteral(" 03 - EURO"));
}

TEST_P(HostFunctionsTest, ValorIndiceIsTheLatestQuotationOnOrBeforeTheDay)
{
    const QString sql = QStringLiteral("SELECT valor_indice(:1, :2)");
    // The day is given as DD/MM/YYYY text. 03/03 has no quotation, so the 5.00 from 01/03 applies.
    EXPECT_DOUBLE_EQ(value(sql, {Variant::fromInt64(2), Variant::fromUString(QStringLiteral("03/03/2024"))}).toDouble(), 5.0);
    EXPECT_DOUBLE_EQ(value(sql, {Variant::fromInt64(2), Variant::fromUString(QStringLiteral("04/03/2024"))}).toDouble(), 5.1);
    // 29/02 comes before the first dollar quotation, so the result is null.
    EXPECT_TRUE(value(sql, {Variant::fromInt64(2), Variant::fromUString(QStringLiteral("29/02/2024"))}).isNull());
    EXPECT_DOUBLE_EQ(value(sql, {Variant::fromInt64(1), Variant::fromUString(QStringLiteral("01/01/2020"))}).toDouble(), 1.0)
        << "the national currency is worth 1 on every day";
    // An impossible date raises an error instead of giving null.
    EXPECT_THROW(value(sql, {Variant::fromInt64(2), Variant::fromUString(QStringLiteral("31/02/2024"))}), db::Error);
}

TEST_P(HostFunctionsTest, ConversaoMoedas2)
{
    const QString sql = QStringLiteral("SELECT conversao_moedas2(:1, :2, :3, :4)");
    auto factor = [&](int from, int to, const Variant &day, const Variant &rate) {
        return value(sql, {Variant::fromInt64(from), Variant::fromInt64(to), day, rate}).toDouble();
    };
    const Variant none = Variant::null();
    // By the rates of a day (the time of day does not matter).
    EXPECT_DOUBLE_EQ(factor(2, 1, ts("2024-03-04 15:00:00"), none), 5.1);
    // 1 / 5.00, from the national currency into dollars on 02/03.
    EXPECT_DOUBLE_EQ(factor(1, 2, ts("2024-03-02 00:00:00"), none), 0.2);
    EXPECT_DOUBLE_EQ(factor(2, 3, ts("2024-03-05 00:00:00"), none), 0.85);   // 5.10 / 6.00
    EXPECT_DOUBLE_EQ(factor(3, 2, ts("2024-03-03 00:00:00"), none), 1.1);    // 5.50 / 5.00
    // The same currency needs no rate at all.
    EXPECT_DOUBLE_EQ(factor(4, 4, ts("1990-01-01 00:00:00"), none), 1.0);
    // With a quotation value: today's rate of the source over that value.
    EXPECT_DOUBLE_EQ(factor(2, 1, none, Variant::fromDouble(4.0)), 1.275);  // 5.10 / 4
}

TEST_P(HostFunctionsTest, MissingRateNamesTheCurrencyAndTheDay)
{
    const QString sql = QStringLiteral("SELECT conversao_moedas2(:1, :2, :3, NULL)");
    // No dollar quotation exists before 01/03. The message names the missing currency with its
    // symbol, then the day.
    EXPECT_EQ(translatedError(sql, {Variant::fromInt64(2), Variant::fromInt64(1), ts("2024-02-28 10:00:00")}),
              QStringLiteral("Não há cotação da moeda 2 (US$) para o dia 28/02/2024."));
    // Currency 4 has no symbol, so the message has no parenthesis.
    EXPECT_EQ(translatedError(sql, {Variant::fromInt64(1), Variant::fromInt64(4), ts("2024-03-05 00:00:00")}),
              QStringLiteral("Não há cotação da moeda 4 para o dia 05/03/2024."));
}

TEST_P(HostFunctionsTest, CustoMedioCompostoTakesTheLatestRowOnOrBeforeTheDay)
{
    // Called while reading a table, as the report does, so that a cost
    // cached by an earlier call is what a stale cache would return.
    const QString sql = QStringLiteral(
        "SELECT custo_medio_composto(:1, :2, :3, :4, :5) FROM empresas_permitidas WHERE codigo_empresa = 1");
    auto cost = [&](int product, const char *day, int company, int warehouse) {
        return value(sql, {Variant::fromInt64(product), ts(day), Variant::fromInt64(company),
                           Variant::fromInt64(warehouse), Variant::fromDouble(12.5)});
    };
    EXPECT_DOUBLE_EQ(cost(7, "2024-03-09 18:00:00", 1, 2).toDouble(), 10.5);
    EXPECT_DOUBLE_EQ(cost(7, "2024-03-10 08:00:00", 1, 2).toDouble(), 11.25);
    // Product 8's row at 15:00 counts for an 08:00 look-up on the same day, so the comparison goes
    // by day, not by moment.
    EXPECT_DOUBLE_EQ(cost(8, "2024-03-10 08:00:00", 1, 2).toDouble(), 3.0) << "a row later the same day counts";
    // Warehouse 3 has its own row, 99 from 05/03, separate from warehouse 2.
    EXPECT_DOUBLE_EQ(cost(7, "2024-03-20 00:00:00", 1, 3).toDouble(), 99.0);
    EXPECT_TRUE(cost(7, "2024-02-29 23:00:00", 1, 2).isNull()) << "before the first row";
    EXPECT_TRUE(cost(7, "2024-03-20 00:00:00", 2, 2).isNull()) << "another company";
    EXPECT_TRUE(cost(9, "2024-03-20 00:00:00", 1, 2).isNull()) << "another product";

    // A cost recorded after the first look-up is seen by the next one,
    // whichever connection records it.
    exec(QStringLiteral("INSERT INTO custo_medio (sequencial_produto, codigo_empresa, codigo_almoxarifado, data, "
                        "custo_unitario) VALUES (7, 1, 2, '2024-03-09 00:00:00', 10.75)"));
    // Right after the insert, the new 09/03 row replaces the 10.5 found by the first look-up.
    EXPECT_DOUBLE_EQ(cost(7, "2024-03-09 18:00:00", 1, 2).toDouble(), 10.75);
    auto other = database_->open();
    // The change is made through a second connection, and the next look-up on the first connection
    // must still see it.
    exec(other->driver(), QStringLiteral("UPDATE custo_medio SET custo_unitario = 10.8 WHERE custo_unitario = 10.75"));
    EXPECT_DOUBLE_EQ(cost(7, "2024-03-09 18:00:00", 1, 2).toDouble(), 10.8);
}

TEST_P(HostFunctionsTest, PermissaoEmpresa)
{
    EXPECT_EQ(value(QStringLiteral("SELECT permissao_empresa(1)")).toInt64(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT permissao_empresa(:1)"), {Variant::fromInt64(2)}).toInt64(), 1);
    // Company 3 is not in empresas_permitidas, and neither it nor a null argument gives null: both
    // give 0.
    EXPECT_EQ(value(QStringLiteral("SELECT permissao_empresa(3)")).toInt64(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT permissao_empresa(NULL)")).toInt64(), 0);
}

TEST_P(HostFunctionsTest, CurrentCompanyBelongsToTheConnection)
{
    // Opened before any set_empresa, so its company starts at the default.
    auto other = database_->open();
    EXPECT_EQ(value(QStringLiteral("SELECT get_empresa() FROM dual")).toInt64(), 1) << "company 1 until set";
    // Given as a double 5, the company is returned as the integer 5.
    EXPECT_EQ(value(QStringLiteral("SELECT set_empresa(:1)"), {Variant::fromDouble(5)}).toInt64(), 5);
    EXPECT_EQ(value(QStringLiteral("SELECT get_empresa() FROM dual")).toInt64(), 5);
    EXPECT_EQ(value(other->driver(), QStringLiteral("SELECT get_empresa()")).toInt64(), 1);
    value(other->driver(), QStringLiteral("SELECT set_empresa(7)"));
    EXPECT_EQ(value(other->driver(), QStringLiteral("SELECT get_empresa()")).toInt64(), 7);
    // Setting 7 on the other connection left this connection's 5 unchanged.
    EXPECT_EQ(value(QStringLiteral("SELECT get_empresa()")).toInt64(), 5);
}

TEST_P(HostFunctionsTest, SysdateFollowsTheClockShiftSetting)
{
    auto secondsFromNow = [&](double shiftDays) {
        // The expected time is now plus the shift in seconds. The check allows up to 5 s of
        // difference.
        const QDateTime expected = QDateTime::currentDateTime().addSecs(std::llround(shiftDays * 86400));
        const QDateTime got = value(QStringLiteral("SELECT sysdate() FROM dual")).toDateTime();
        return std::llabs(got.secsTo(expected));
    };
    EXPECT_LE(secondsFromNow(0), 5);
    // The shift is read from host_config as text holding a number of days, negative included.
    exec(QStringLiteral("INSERT INTO host_config (nome, valor) VALUES ('SYSDATE_SHIFT_DAYS', '-10.5')"));
    EXPECT_LE(secondsFromNow(-10.5), 5);
    exec(QStringLiteral("UPDATE host_config SET valor = 'amanhã' WHERE nome = 'SYSDATE_SHIFT_DAYS'"));
    // Text that is not a number makes sysdate raise an error rather than ignore the setting.
    EXPECT_THROW(value(QStringLiteral("SELECT sysdate()")), db::Error);
}

TEST_P(HostFunctionsTest, UsuarioIsTheSessionUser)
{
    EXPECT_EQ(value(QStringLiteral("SELECT usuario()")).toText(), driver().userName());
    if (!onPostgres()) {
        // Only on SQLite: a USER NAME line added to the settings becomes what usuario() returns.
        auto named = db::Handle::open(database_->settings() << QStringLiteral("USER NAME=ana"));
        EXPECT_EQ(value(named->driver(), QStringLiteral("SELECT usuario()")).toText(), QStringLiteral("ana"));
    }
}

TEST_P(HostFunctionsTest, MensagemErroGivesUsersAPlainSentence)
{
    const QString unique = QStringLiteral("Registro duplicado: já existe um registro com esta chave.");
    // Duplicate-key texts in three engines' styles all map to one sentence. Other texts have their
    // leading error prefixes and trailing context lines stripped and surrounding whitespace
    // trimmed, and an unrecognised message is given back without its prefix.
    const std::pair<const char *, QString> cases[] = {
        {"ORA-00001: unique constraint (VORDA.PK_EMPRESA) violated", unique},
        {"ERROR:  duplicate key value violates unique constraint \"empresa_pkey\"\nDETAIL:  Key (codigo_empresa)=(1) "
         "already exists.",
         unique},
        {"UNIQUE constraint failed: empresa.codigo_empresa", unique},
        {"ERROR:  insert or update on table \"cliente\" violates foreign key constraint \"fk_tipo\"",
         QStringLiteral("Registro relacionado a outros dados: a operação não é permitida.")},
        {"NOT NULL constraint failed: empresa.razao_social", QStringLiteral("Campo obrigatório não preenchido.")},
        {"ERROR:  null value in column \"uf\" of relation \"empresa\" violates not-null constraint",
         QStringLiteral("Campo obrigatório não preenchido.")},
        {"server closed the connection unexpectedly\n\tThis probably means the server terminated abnormally",
         QStringLiteral("A conexão com o banco de dados foi perdida.")},
        {"ORA-03113: end-of-file on communication channel", QStringLiteral("A conexão com o banco de dados foi perdida.")},
        {"ERROR:  division by zero", QStringLiteral("Divisão por zero.")},
        {"ERROR:  Não há cotação da moeda 2 (US$) para o dia 28/02/2024.\nCONTEXT:  PL/pgSQL function",
         QStringLiteral("Não há cotação da moeda 2 (US$) para o dia 28/02/2024.")},
        {"ORA-20001: Saldo insuficiente para a operação\nORA-06512: at line 1",
         QStringLiteral("Saldo insuficiente para a operação")},
        {"SQLite error: no such table: foo", QStringLiteral("no such table: foo")},
        {"\nERROR:  ERRO: Cliente bloqueado  ", QStringLiteral("Cliente bloqueado")},
    };
    for (const auto &[raw, expected] : cases)
        EXPECT_EQ(value(QStringLiteral("SELECT mensagem_erro(:1)"), {Variant::fromUString(QString::fromUtf8(raw))}).toText(),
                  expected)
            << raw;
    // A null message gives null.
    EXPECT_TRUE(value(QStringLiteral("SELECT mensagem_erro(NULL)")).isNull());
}

TEST_P(HostFunctionsTest, MensagemErroOnTheEnginesOwnErrors)
{
    exec(QStringLiteral("INSERT INTO empresa (codigo_empresa, razao_social) VALUES (1, 'A')"));
    try {
        // The second insert repeats key 1, so the engine raises its own duplicate-key error, and
        // its databaseText is translated.
        exec(QStringLiteral("INSERT INTO empresa (codigo_empresa, razao_social) VALUES (1, 'B')"));
        FAIL() << "duplicate key accepted";
    } catch (const db::Error &e) {
        EXPECT_EQ(value(QStringLiteral("SELECT mensagem_erro(:1)"), {Variant::fromUString(e.databaseText())}).toText(),
                  QStringLiteral("Registro duplicado: já existe um registro com esta chave."));
    }
}

TEST_P(HostFunctionsTest, SessionSetupFunctions)
{
    // The session setup call returns 0 on both engines.
    EXPECT_EQ(value(QStringLiteral("SELECT set_nls_parameters() FROM dual")).toInt64(), 0);
    if (!onPostgres()) {
        // SQLite has no roles: enabling the application role always works.
        EXPECT_EQ(value(QStringLiteral("SELECT habilita_papel('qualquer')")).toInt64(), 0);
        return;
    }
    // On PostgreSQL, with no ROLE_PASSWORD_HASH row in host_config, enabling the role raises an
    // error.
    EXPECT_THROW(value(QStringLiteral("SELECT habilita_papel('segredo')")), db::Error) << "no digest configured";
    // Stores the hex SHA-256 of the password, computed by PostgreSQL itself, as the digest
    // habilita_papel compares against.
    exec(QStringLiteral("INSERT INTO host_config (nome, valor) VALUES ('ROLE_PASSWORD_HASH', "
                        "encode(sha256(convert_to('segredo', 'UTF8')), 'hex'))"));
    EXPECT_THROW(value(QStringLiteral("SELECT habilita_papel('errado')")), db::Error);
    EXPECT_EQ(value(QStringLiteral("SELECT habilita_papel(:1)"), {Variant::fromUString(QStringLiteral("segredo"))}).toInt64(),
              0);
}

TEST_P(HostFunctionsTest, AccountingInconsistenciesAreRecordedThenReset)
{
    exec(QStringLiteral(
        "INSERT INTO inconsistencia_pendente (codigo_empresa, data, chave, especie, documento, descricao_erro) VALUES "
        "(1, '2024-03-05 00:00:00', 10, 'NFS', '1001', 'Conta contábil não informada'),"
        "(2, '2024-03-06 00:00:00', 11, 'NFE', '2002', 'Centro de custo inativo');"
        "INSERT INTO inconsistencia_contabilizacao (codigo_empresa, chave, descricao_erro) VALUES (9, 1, 'antiga')"));
    // The two pending rows are copied into inconsistencia_contabilizacao and counted in the
    // result. The old row of company 9 stays, giving 3 rows.
    EXPECT_EQ(value(QStringLiteral("SELECT grava_inconsistencia() FROM dual")).toInt64(), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM inconsistencia_contabilizacao")), 3);
    EXPECT_EQ(value(QStringLiteral("SELECT descricao_erro FROM inconsistencia_contabilizacao WHERE chave = 11 "
                                   "AND documento = '2002' AND codigo_empresa = 2"))
                  .toText(),
              QStringLiteral("Centro de custo inativo"));
    // Resetting empties the pending table and returns the 2 rows removed, while the recorded rows
    // stay.
    EXPECT_EQ(value(QStringLiteral("SELECT zera_inconsistencia()")).toInt64(), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM inconsistencia_pendente")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM inconsistencia_contabilizacao")), 3);
}

// One instance runs for each engine that testsupport::engines() gives, named by EngineName.
INSTANTIATE_TEST_SUITE_P(Engines, HostFunctionsTest, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::EngineName{});

}  // namespace
