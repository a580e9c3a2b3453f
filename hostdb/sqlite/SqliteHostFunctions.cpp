// Scalar functions of the host database for SQLite.  Each one converts its
// arguments, does its work (reading tables through nested statements on the
// same connection where it must), and reports failures as SQL errors with
// a message a user can read; an exception never crosses into SQLite.
#include "hostdb/sqlite/SqliteHostFunctions.h"

#include "hostdb/DecimalSum.h"
#include "hostdb/ErrorMessage.h"
#include "hostdb/ExactDecimal.h"
#include "hostdb/ExactSum.h"
#include "hostdb/HostTimestamp.h"
#include "hostdb/OracleNumber.h"
#include "hostdb/sqlite/AverageCostCache.h"
#include "hostdb/sqlite/GuardedCall.h"
#include "hostdb/sqlite/NestedStatement.h"

#include <QDateTime>

#include <sqlite3.h>

#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace hostdb::sqlite {

namespace {

// Per-connection session state, shared by the functions registered on it.
struct SessionState {
    std::string userName;
    int64_t company = 1;
    AverageCostCache costs;
};
using StatePtr = std::shared_ptr<SessionState>;

class SqlError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string utf8(const QString &s) { return s.toStdString(); }

bool isNull(sqlite3_value *v) { return sqlite3_value_type(v) == SQLITE_NULL; }

std::string textOf(sqlite3_value *v)
{
    const auto *t = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return t ? std::string(t, static_cast<size_t>(sqlite3_value_bytes(v))) : std::string();
}

// A number argument: integers and reals as they are, text only when it
// reads as a number (SQLite would silently take 'abc' as 0).
double numberArg(sqlite3_value *v)
{
    const int type = sqlite3_value_numeric_type(v);
    if (type != SQLITE_INTEGER && type != SQLITE_FLOAT)
        throw SqlError("Número inválido: '" + textOf(v) + "'");
    return sqlite3_value_double(v);
}

int64_t codeArg(sqlite3_value *v)
{
    if (sqlite3_value_numeric_type(v) == SQLITE_INTEGER)
        return sqlite3_value_int64(v);
    return std::llround(numberArg(v));
}

HostTimestamp timestampArg(sqlite3_value *v)
{
    const std::string text = textOf(v);
    const auto ts = HostTimestamp::parse(text);
    if (!ts)
        throw SqlError("Data inválida: '" + text + "'");
    return *ts;
}

bool anyNull(int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i)
        if (isNull(argv[i]))
            return true;
    return false;
}

void resultText(sqlite3_context *ctx, const std::string &s)
{
    sqlite3_result_text(ctx, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

sqlite3 *dbOf(sqlite3_context *ctx) { return sqlite3_context_db_handle(ctx); }
SessionState &stateOf(sqlite3_context *ctx) { return **static_cast<StatePtr *>(sqlite3_user_data(ctx)); }

// --- host lookups -----------------------------------------------------------

std::optional<double> settingNumber(sqlite3 *db, const char *name)
{
    NestedStatement st(db, "SELECT valor FROM host_config WHERE nome = ?1");
    st.bind(1, std::string(name));
    if (!st.step() || st.isNull(0))
        return std::nullopt;
    const std::string text = st.columnText(0);
    bool ok = false;
    const double value = QString::fromStdString(text).trimmed().toDouble(&ok);
    if (!ok)
        throw SqlError(std::string(name) + " inválido: '" + text + "'");
    return value;
}

// The server clock (this machine's local time) moved by the host's
// SYSDATE_SHIFT_DAYS setting, so tests can pretend to run on another day.
HostTimestamp serverNow(sqlite3 *db)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    const HostTimestamp ts =
        HostTimestamp::fromDate(d.year(), d.month(), d.day()).addSeconds(t.hour() * 3600 + t.minute() * 60 + t.second());
    return ts.addDays(settingNumber(db, "SYSDATE_SHIFT_DAYS").value_or(0.0));
}

std::optional<int64_t> nationalCurrency(sqlite3 *db)
{
    NestedStatement st(db, "SELECT moeda_nacional FROM config_vorda LIMIT 1");
    if (!st.step() || st.isNull(0))
        return std::nullopt;
    return st.columnInt64(0);
}

// Value of one unit of the currency in the national currency on the day:
// the latest quotation on or before it; the national currency is worth 1.
std::optional<double> rate(sqlite3 *db, int64_t currency, const HostTimestamp &day)
{
    if (nationalCurrency(db) == currency)
        return 1.0;
    NestedStatement st(db,
                       "SELECT valor FROM cotacao WHERE codigo_indice = ?1 AND data < ?2 "
                       "ORDER BY data DESC LIMIT 1");
    st.bind(1, currency);
    st.bind(2, day.startOfDay().addSeconds(HostTimestamp::secondsPerDay).toStdString());
    if (!st.step() || st.isNull(0))
        return std::nullopt;
    return st.columnDouble(0);
}

double requiredRate(sqlite3 *db, int64_t currency, const HostTimestamp &day)
{
    if (const auto r = rate(db, currency, day))
        return *r;
    NestedStatement st(db, "SELECT cifra FROM indice WHERE codigo_indice = ?1");
    st.bind(1, currency);
    std::string name = std::to_string(currency);
    if (st.step() && !st.isNull(0))
        name += " (" + st.columnText(0) + ")";
    throw SqlError(std::string(missingRatePrefix) + " da moeda " + name + " para o dia "
                   + utf8(day.toBrazilianDate()) + ".");
}

// --- the functions ----------------------------------------------------------

// The result of an exact function.  A double while the decimal is what a
// double reads back as (what every reader of a double here takes it for);
// past that, a figure of the report's few places (a cost total of four
// places beyond some 10^11) comes as its decimal text, which the exact
// functions and the data sets' readers take as the number; a longer decimal
// was never a figure of the report, and its nearest double serves.
void resultExact(sqlite3_context *ctx, const ExactDecimal &value)
{
    const auto digits = value.toShortDecimal();
    if (!digits || digits->places > DecimalSum::kPlaces)
        return sqlite3_result_double(ctx, value.toDouble());
    if (const auto nearest = doubleReadAs(*digits))
        return sqlite3_result_double(ctx, *nearest);
    resultText(ctx, value.toString());
}

// What resultExact gives for a short decimal, where that is a double; false,
// and no result, where the big numbers must decide.
bool resultShort(sqlite3_context *ctx, const ShortDecimal &value)
{
    const ShortDecimal digits = normalised(value);
    if (digits.places > DecimalSum::kPlaces)
        return false;
    const auto nearest = doubleReadAs(digits);
    if (!nearest)
        return false;
    sqlite3_result_double(ctx, *nearest);
    return true;
}

// Decimal text of an exact function's result, as it came back into SQL.
std::optional<ExactDecimal> decimalText(sqlite3_value *v)
{
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return std::nullopt;
    return ExactDecimal::fromText(textOf(v));
}

void arredonda(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    guarded(ctx, [&] {
        if (anyNull(argc, argv))
            return sqlite3_result_null(ctx);
        const int decimals = static_cast<int>(codeArg(argv[1]));
        if (const auto exact = decimalText(argv[0]))
            return resultExact(ctx, exact->rounded(decimals));
        if (sqlite3_value_numeric_type(argv[0]) == SQLITE_INTEGER) {
            const int64_t v = sqlite3_value_int64(argv[0]);
            if (decimals >= 0)
                return sqlite3_result_int64(ctx, v);
            return sqlite3_result_int64(ctx, static_cast<int64_t>(oracleRound(static_cast<double>(v), decimals)));
        }
        sqlite3_result_double(ctx, oracleRound(numberArg(argv[0]), decimals));
    });
}

// A number argument as the decimal it stands for: an integer as itself, a
// double as the shortest decimal that reads back as it, a text (what
// produto_exato gives) as its digits.
ExactDecimal decimalArg(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return ExactDecimal::fromInteger(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        if (!std::isfinite(sqlite3_value_double(v)))
            break;
        return ExactDecimal::fromDouble(sqlite3_value_double(v));
    case SQLITE_TEXT:
        if (const auto d = ExactDecimal::fromText(textOf(v)))
            return *d;
        break;
    default:
        break;
    }
    throw SqlError("Número inválido: '" + textOf(v) + "'");
}

// produto_exato(a, b, ...): the exact product, as decimal text, for
// arredonda_quociente to divide and round; a double would already have
// rounded it.
void produtoExato(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    guarded(ctx, [&] {
        if (argc < 1)
            throw SqlError("produto_exato sem fatores");
        if (anyNull(argc, argv))
            return sqlite3_result_null(ctx);
        ExactDecimal product = decimalArg(argv[0]);
        for (int i = 1; i < argc; ++i)
            product = product * decimalArg(argv[i]);
        resultText(ctx, product.toString());
    });
}

// An argument as the short decimal decimalArg reads it, where it is one
// (the exact product's text included); nothing where big numbers are needed.
std::optional<ShortDecimal> shortArg(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return ShortDecimal{sqlite3_value_int64(v), 0};
    case SQLITE_FLOAT:
        return nearestShortDecimal(sqlite3_value_double(v));
    case SQLITE_TEXT:
        return shortDecimalOfText(std::string_view(reinterpret_cast<const char *>(sqlite3_value_text(v)),
                                                   static_cast<size_t>(sqlite3_value_bytes(v))));
    default:
        return std::nullopt;
    }
}

// arredonda_quociente(n, d, casas) = ROUND(n / d, casas) worked out on the
// decimals, so a quotient exactly on a half, or a hair below it, rounds as
// the decimal one does.  Like n / d, a zero divisor gives null.
void arredondaQuociente(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    guarded(ctx, [&] {
        if (anyNull(argc, argv))
            return sqlite3_result_null(ctx);
        // Per item the figures are short decimals: their quotient in 128-bit
        // integers, where it is a double, is what the big numbers below give
        // (resultExact), without them.
        const auto n = shortArg(argv[0]);
        const auto d = n ? shortArg(argv[1]) : std::nullopt;
        if (n && d) {
            const auto q = roundedQuotient(*n, *d, static_cast<int>(codeArg(argv[2])));
            if (q && resultShort(ctx, *q))
                return;
        }
        const ExactDecimal divisor = decimalArg(argv[1]);
        if (divisor.isZero())
            return sqlite3_result_null(ctx);
        const int decimals = static_cast<int>(codeArg(argv[2]));
        resultExact(ctx, decimalArg(argv[0]).roundedQuotient(divisor, decimals));
    });
}

// diferenca_exata(a, b) = a - b on the decimals; a difference of two cost
// totals past some 10^11 has more digits than a double.
void diferencaExata(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    guarded(ctx, [&] {
        if (anyNull(argc, argv))
            return sqlite3_result_null(ctx);
        // A margin of one row: two short decimals, their difference in
        // 128-bit integers.
        const auto a = shortArg(argv[0]);
        const auto b = a ? shortArg(argv[1]) : std::nullopt;
        if (a && b) {
            const auto difference = shortDifference(*a, *b);
            if (difference && resultShort(ctx, *difference))
                return;
        }
        resultExact(ctx, decimalArg(argv[0]) - decimalArg(argv[1]));
    });
}

void truncDia(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    guarded(ctx, [&] {
        if (anyNull(argc, argv))
            return sqlite3_result_null(ctx);
        resultText(ctx, timestampArg(argv[0]).startOfDay().toStdString());
    });
}

void somaDias(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    guarded(ctx, [&] {
        if (anyNull(argc, argv))
            return sqlite3_result_null(ctx);
        resultText(ctx, timestampArg(argv[0]).addDays(numberArg(argv[1])).toStdString());
    });
}

void diasEntre(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    guarded(ctx, [&] {
        if (anyNull(argc, argv))
            return sqlite3_result_null(ctx);
        const int64_t diff = timestampArg(argv[0]).seconds() - timestampArg(argv[1]).seconds();
        sqlite3_result_double(ctx, static_cast<double>(diff) / HostTimestamp::secondsPerDay);
    });
}

void formata09(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    guarded(ctx, [&] {
        if (anyNull(argc, argv))
            return sqlite3_result_null(ctx);
        resultText(ctx, utf8(formatTwoDigits(numberArg(argv[0]))));
    });
}

void valorIndice(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    guarded(ctx, [&] {
        if (anyNull(argc, argv))
            return sqlite3_result_null(ctx);
        const std::string text = textOf(argv[1]);
        const auto day = HostTimestamp::parseBrazilian(text);
        if (!day)
            throw SqlError("Data inválida: '" + text + "'");
        const auto r = rate(dbOf(ctx), codeArg(argv[0]), *day);
        if (!r)
            return sqlite3_result_null(ctx);
        sqlite3_result_double(ctx, *r);
    });
}

void conversaoMoedas2(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    guarded(ctx, [&] {
        if (isNull(argv[0]) || isNull(argv[1]))
            return sqlite3_result_null(ctx);
        const int64_t from = codeArg(argv[0]);
        const int64_t to = codeArg(argv[1]);
        if (from == to)
            return sqlite3_result_double(ctx, 1.0);
        sqlite3 *db = dbOf(ctx);
        if (isNull(argv[2]) && !isNull(argv[3])) {
            const double value = numberArg(argv[3]);
            if (value == 0.0)
                throw SqlError("O valor da cotação deve ser diferente de zero.");
            return sqlite3_result_double(ctx, requiredRate(db, from, serverNow(db)) / value);
        }
        const HostTimestamp day = isNull(argv[2]) ? serverNow(db) : timestampArg(argv[2]);
        sqlite3_result_double(ctx, requiredRate(db, from, day) / requiredRate(db, to, day));
    });
}

void custoMedioComposto(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    guarded(ctx, [&] {
        // The weight (argv[4]) is part of the signature and not used.
        if (isNull(argv[0]) || isNull(argv[1]) || isNull(argv[2]) || isNull(argv[3]))
            return sqlite3_result_null(ctx);
        const auto cost = stateOf(ctx).costs.cost(dbOf(ctx), codeArg(argv[0]), codeArg(argv[2]), codeArg(argv[3]),
                                                  timestampArg(argv[1]));
        if (!cost)
            return sqlite3_result_null(ctx);
        sqlite3_result_double(ctx, *cost);
    });
}

void permissaoEmpresa(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    guarded(ctx, [&] {
        if (anyNull(argc, argv))
            return sqlite3_result_int64(ctx, 0);
        NestedStatement st(dbOf(ctx), "SELECT 1 FROM empresas_permitidas WHERE codigo_empresa = ?1");
        st.bind(1, codeArg(argv[0]));
        sqlite3_result_int64(ctx, st.step() ? 1 : 0);
    });
}

void getEmpresa(sqlite3_context *ctx, int, sqlite3_value **)
{
    sqlite3_result_int64(ctx, stateOf(ctx).company);
}

void setEmpresa(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    guarded(ctx, [&] {
        if (anyNull(argc, argv))
            throw SqlError("Empresa não informada.");
        stateOf(ctx).company = codeArg(argv[0]);
        sqlite3_result_int64(ctx, stateOf(ctx).company);
    });
}

void sysdate(sqlite3_context *ctx, int, sqlite3_value **)
{
    guarded(ctx, [&] { resultText(ctx, serverNow(dbOf(ctx)).toStdString()); });
}

void usuario(sqlite3_context *ctx, int, sqlite3_value **)
{
    resultText(ctx, stateOf(ctx).userName);
}

void mensagemErro(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    guarded(ctx, [&] {
        if (anyNull(argc, argv))
            return sqlite3_result_null(ctx);
        resultText(ctx, utf8(userErrorMessage(QString::fromStdString(textOf(argv[0])))));
    });
}

// upper() and lower() in place of SQLite's own, which change only the
// letters A to Z: every letter changes case, one code point at a time, as
// PostgreSQL's do under a UTF-8 locale, so that a search in capitals or in
// small letters finds the same rows on both engines ("depósito" in capitals
// is "DEPÓSITO" on either).  A character without a one-to-one mapping, such
// as "ß", stays as it is on both.  Null in, null out; a number comes back
// as its text, as from SQLite's own functions.
void changeCase(sqlite3_context *ctx, sqlite3_value *v, char32_t (*convert)(char32_t))
{
    if (isNull(v))
        return sqlite3_result_null(ctx);
    guarded(ctx, [&] {
        std::u32string text = QString::fromStdString(textOf(v)).toStdU32String();
        for (char32_t &c : text)
            c = convert(c);
        resultText(ctx, QString::fromStdU32String(text).toStdString());
    });
}

void upper(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    changeCase(ctx, argv[0], [](char32_t c) { return QChar::toUpper(c); });
}

void lower(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    changeCase(ctx, argv[0], [](char32_t c) { return QChar::toLower(c); });
}

// What SQLite has nothing to do for succeeds with 0: session language
// settings, roles, a planner's fence, a standby's replay lag.
void returnsZero(sqlite3_context *ctx, int, sqlite3_value **)
{
    sqlite3_result_int64(ctx, 0);
}

void runChange(sqlite3_context *ctx, const char *sql)
{
    guarded(ctx, [&] {
        NestedStatement st(dbOf(ctx), sql);
        st.step();
        sqlite3_result_int64(ctx, st.changes());
    });
}

void gravaInconsistencia(sqlite3_context *ctx, int, sqlite3_value **)
{
    runChange(ctx,
              "INSERT INTO inconsistencia_contabilizacao "
              "(codigo_empresa, data, chave, especie, documento, descricao_erro) "
              "SELECT codigo_empresa, data, chave, especie, documento, descricao_erro "
              "FROM inconsistencia_pendente");
}

void zeraInconsistencia(sqlite3_context *ctx, int, sqlite3_value **)
{
    runChange(ctx, "DELETE FROM inconsistencia_pendente");
}

// --- the list table and the session rows -----------------------------------

// Both are temporary tables of the connection (hostdb/ConnectionSetup), named
// with their schema so that a table of the same name in the file is never
// the one changed.  The functions stand for the statements the library
// cannot send on every engine: a PostgreSQL standby writes no table at all.
void runWithArguments(sqlite3_context *ctx, const char *sql, int argc, sqlite3_value **argv)
{
    guarded(ctx, [&] {
        NestedStatement st(dbOf(ctx), sql);
        for (int i = 0; i < argc; ++i)
            st.bind(i + 1, argv[i]);
        st.step();
        sqlite3_result_int64(ctx, st.changes());
    });
}

void limpaClausulaIn(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    runWithArguments(ctx, "DELETE FROM temp.clausula_in WHERE chave = ?1", argc, argv);
}

void insereClausulaIn(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (isNull(argv[0]))
        return sqlite3_result_error(ctx, "Chave da lista não informada.", -1);
    runWithArguments(ctx, "INSERT INTO temp.clausula_in (chave, numero, data, caracter) VALUES (?1, ?2, ?3, ?4)",
                     argc, argv);
}

void insereVordaSession(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    runWithArguments(ctx, "INSERT INTO temp.vorda_session (name, c_value, n_value) VALUES (?1, ?2, ?3)", argc, argv);
}

void apagaVordaSession(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    runWithArguments(ctx, "DELETE FROM temp.vorda_session WHERE substr(name, 1, length(?1)) = ?1", argc, argv);
}

// --- how fresh the data is --------------------------------------------------

// A file is its own primary: the data is current, received, not behind.
void replicaDadosAte(sqlite3_context *ctx, int, sqlite3_value **) { sqlite3_result_null(ctx); }
void replicaRecebendo(sqlite3_context *ctx, int, sqlite3_value **) { sqlite3_result_int64(ctx, 1); }

// --- soma_exata: the money sums ---------------------------------------------

// SUM kept exact.  While every value is a figure of four places or fewer
// (amounts, quantities, costs) the sum is their decimal sum (DecimalSum),
// given as resultExact gives it; with an unrounded value in it, the exact
// sum of the doubles (ExactSum) rounded once at the end.  Like SUM: nulls
// are skipped, no value gives null, integers alone give an integer.
// PostgreSQL's soma_exata is its own exact numeric SUM.
struct ExactSumState {
    hostdb::ExactSum sum;
    hostdb::DecimalSum decimal;
    int64_t values;      // non-null values in the sum
    int64_t integerSum;  // the sum while every value is an integer
    bool notInteger;     // a real value came in, or the integer sum overflowed
    // A window over a whole partition asks for the same sum on every row:
    // the double last given stands until a value comes in or leaves.
    bool doubleGiven;
    double lastDouble;
};

void addToExactSum(sqlite3_context *ctx, sqlite3_value *v, bool removing)
{
    if (sqlite3_value_type(v) == SQLITE_NULL)
        return;
    auto *s = static_cast<ExactSumState *>(sqlite3_aggregate_context(ctx, sizeof(ExactSumState)));
    if (!s)
        return sqlite3_result_error_nomem(ctx);
    s->values += removing ? -1 : 1;
    s->doubleGiven = false;
    const auto add = [&](double binary, std::optional<DecimalUnits> decimal) {
        removing ? s->sum.remove(binary) : s->sum.add(binary);
        removing ? s->decimal.remove(decimal) : s->decimal.add(decimal);
    };
    // Text first: asking SQLite for the numeric type would turn a decimal
    // of more digits than a double into its double.
    if (sqlite3_value_type(v) == SQLITE_TEXT) {
        s->notInteger = true;
        const std::string text = textOf(v);
        if (const auto units = DecimalSum::unitsOf(text))
            return add(std::strtod(text.c_str(), nullptr), units);
    }
    if (sqlite3_value_numeric_type(v) == SQLITE_INTEGER) {
        const int64_t i = sqlite3_value_int64(v);
        if (!s->notInteger) {
            int64_t next = 0;
            const bool overflow = removing ? __builtin_sub_overflow(s->integerSum, i, &next)
                                           : __builtin_add_overflow(s->integerSum, i, &next);
            s->integerSum = next;
            s->notInteger = overflow;
        }
        return add(static_cast<double>(i), DecimalSum::unitsOf(static_cast<double>(i)));
    }
    s->notInteger = true;
    const double d = sqlite3_value_double(v);
    add(d, DecimalSum::unitsOf(d));
}

void somaExataStep(sqlite3_context *ctx, int, sqlite3_value **argv) { addToExactSum(ctx, argv[0], false); }

void somaExataInverse(sqlite3_context *ctx, int, sqlite3_value **argv) { addToExactSum(ctx, argv[0], true); }

void somaExataValue(sqlite3_context *ctx)
{
    auto *s = static_cast<ExactSumState *>(sqlite3_aggregate_context(ctx, 0));
    if (!s || s->values == 0)
        return sqlite3_result_null(ctx);
    if (!s->notInteger)
        return sqlite3_result_int64(ctx, s->integerSum);
    if (s->doubleGiven)
        return sqlite3_result_double(ctx, s->lastDouble);
    guarded(ctx, [&] {
        // A window gives a value for every row: the double is found
        // without big numbers while there is one.
        if (const auto digits = s->decimal.shortValue()) {
            if (const auto nearest = doubleReadAs(*digits)) {
                s->doubleGiven = true;
                s->lastDouble = *nearest;
                return sqlite3_result_double(ctx, *nearest);
            }
        }
        if (const auto decimal = s->decimal.value())
            return resultExact(ctx, *decimal);
        sqlite3_result_double(ctx, s->sum.value());
    });
}

using Impl = void (*)(sqlite3_context *, int, sqlite3_value **);

struct FunctionDef {
    const char *name;
    int argc;
    bool deterministic;
    Impl impl;
};

const FunctionDef functions[] = {
    {"arredonda", 2, true, arredonda},
    {"arredonda_quociente", 3, true, arredondaQuociente},
    {"produto_exato", -1, true, produtoExato},
    {"diferenca_exata", 2, true, diferencaExata},
    {"trunc_dia", 1, true, truncDia},
    {"soma_dias", 2, true, somaDias},
    {"dias_entre", 2, true, diasEntre},
    {"formata_09", 1, true, formata09},
    {"valor_indice", 2, false, valorIndice},
    {"conversao_moedas2", 4, false, conversaoMoedas2},
    {"custo_medio_composto", 5, false, custoMedioComposto},
    {"permissao_empresa", 1, false, permissaoEmpresa},
    {"get_empresa", 0, false, getEmpresa},
    {"set_empresa", 1, false, setEmpresa},
    {"sysdate", 0, false, sysdate},
    {"usuario", 0, false, usuario},
    {"mensagem_erro", 1, true, mensagemErro},
    {"upper", 1, true, upper},
    {"lower", 1, true, lower},
    {"set_nls_parameters", 0, false, returnsZero},
    {"habilita_papel", 1, false, returnsZero},
    {"grava_inconsistencia", 0, false, gravaInconsistencia},
    {"zera_inconsistencia", 0, false, zeraInconsistencia},
    {"limpa_clausula_in", 1, false, limpaClausulaIn},
    {"insere_clausula_in", 4, false, insereClausulaIn},
    {"insere_vorda_session", 3, false, insereVordaSession},
    {"apaga_vorda_session", 1, false, apagaVordaSession},
    // A sub-select's fence on PostgreSQL; SQLite merges such levels anyway.
    {"sem_fusao", 0, false, returnsZero},
    {"replica_dados_ate", 0, false, replicaDadosAte},
    {"replica_recebendo", 0, false, replicaRecebendo},
    {"replica_atraso_segundos", 0, false, returnsZero},
};

void releaseState(void *p)
{
    delete static_cast<StatePtr *>(p);
}

}  // namespace

void registerHostFunctions(sqlite3 *db, const QString &userName)
{
    const auto state = std::make_shared<SessionState>();
    state->userName = utf8(userName);
    for (const auto &f : functions) {
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        // Each registration holds one reference; SQLite releases it when the
        // connection closes or the function is replaced.
        const int rc = sqlite3_create_function_v2(db, f.name, f.argc, flags, new StatePtr(state), f.impl, nullptr,
                                                  nullptr, releaseState);
        if (rc != SQLITE_OK)
            throw std::runtime_error(std::string("cannot register ") + f.name + ": " + sqlite3_errmsg(db));
    }
    // The window form serves the period, day and agent totals as well.
    const int rc = sqlite3_create_window_function(db, "soma_exata", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                                  somaExataStep, somaExataValue, somaExataValue, somaExataInverse,
                                                  nullptr);
    if (rc != SQLITE_OK)
        throw std::runtime_error(std::string("cannot register soma_exata: ") + sqlite3_errmsg(db));
}

}  // namespace hostdb::sqlite
