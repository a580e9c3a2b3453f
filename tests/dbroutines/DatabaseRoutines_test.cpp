// The database routines on every engine: company name and logo, column by
// key, configuration, current company, server clock, list table, IIf.
#include "dbroutines/DatabaseRoutines.h"
#include "platform/db/Error.h"
#include "tests/library/LibraryDbTest.h"

#include <QBuffer>
#include <QDateTime>

#include <functional>

namespace {

class DatabaseRoutinesTest : public LibraryDbTest {
protected:
    void addCompany(int code, const QString &name)
    {
        exec(QStringLiteral("insert into empresa (codigo_empresa, razao_social, uf) values (:c, :n, 'SC')"),
             [&](db::Query &q) {
                 q.paramByName(QStringLiteral("c")).setInteger(code);
                 q.paramByName(QStringLiteral("n")).setText(name);
             });
    }
    int64_t listRows(const QString &where)
    {
        return value(QStringLiteral("select count(*) from clausula_in where ") + where).toInt64();
    }
};

TEST_P(DatabaseRoutinesTest, NomeEmpresaCapitalisesOnlyPlainLetters)
{
    addCompany(7, QStringLiteral("Cerâmica São João ltda"));
    EXPECT_EQ(NomeEmpresa(0), QStringLiteral("<Todas>"));
    EXPECT_EQ(NomeEmpresa(-3), QStringLiteral("<Todas>"));
    EXPECT_EQ(NomeEmpresa(99), QString());
    EXPECT_EQ(NomeEmpresa(7), QStringLiteral("CERâMICA SãO JOãO LTDA"));
}

TEST_P(DatabaseRoutinesTest, BuscaCampoReadsTheFirstColumnOrNull)
{
    addCompany(1, QStringLiteral("Alfa"));
    addCompany(2, QStringLiteral("Beta"));
    EXPECT_EQ(BuscaCampo(QStringLiteral("empresa"), QStringLiteral("razao_social"), QStringLiteral("codigo_empresa"),
                         QString(), db::Variant::fromInteger(2))
                  .toText(),
              QStringLiteral("Beta"));
    // The key travels as text and the database compares it with the number.
    EXPECT_EQ(BuscaCampo(QStringLiteral("empresa"), QStringLiteral("razao_social"), QStringLiteral("codigo_empresa"),
                         QString(), db::Variant::fromUString(QStringLiteral("1")))
                  .toText(),
              QStringLiteral("Alfa"));
    EXPECT_TRUE(BuscaCampo(QStringLiteral("empresa"), QStringLiteral("razao_social"),
                           QStringLiteral("codigo_empresa"), QString(), db::Variant::fromInteger(3))
                    .isNull());
    // The extra condition narrows the match.
    EXPECT_TRUE(BuscaCampo(QStringLiteral("empresa"), QStringLiteral("razao_social"),
                           QStringLiteral("codigo_empresa"), QStringLiteral("uf = 'PR'"), db::Variant::fromInteger(2))
                    .isNull());
}

TEST_P(DatabaseRoutinesTest, ConfigurationCurrentCompanyAndServerClock)
{
    exec(QStringLiteral("insert into config_vorda (codigo_pais_empresa, moeda_nacional, nomenclatura_registro_exterior)"
                        " values (1058, 1, 'CNPJ')"));
    EXPECT_EQ(BuscaConfiguracao(QStringLiteral("MOEDA_NACIONAL")).toInt(), 1);
    EXPECT_EQ(BuscaConfiguracao(QStringLiteral("NOMENCLATURA_REGISTRO_EXTERIOR")).toText(), QStringLiteral("CNPJ"));

    exec(QStringLiteral("select set_empresa(4) from dual"));
    const db::Variant company = EmpresaAtual();
    EXPECT_EQ(company.type(), db::VarType::Integer);
    EXPECT_EQ(company.toInt(), 4);

    // Half a day ahead: the routine returns the server's time of day, not
    // just its date.
    exec(QStringLiteral("insert into host_config (nome, valor) values ('SYSDATE_SHIFT_DAYS', '0.5')"));
    const double expected = db::toDays(QDateTime::currentDateTime()) + 0.5;
    const double server = DataServidor();
    EXPECT_NEAR(server, expected, 30.0 / 86400.0);
    EXPECT_NE(server, static_cast<double>(static_cast<int64_t>(server)));
}

TEST_P(DatabaseRoutinesTest, InsereClausulaInChoosesTheColumnByKind)
{
    const double day = db::toDays(QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
    InsereClausulaIn(2, db::Variant::fromInteger(17));
    InsereClausulaIn(2, db::Variant::fromSmallInt(3));
    InsereClausulaIn(2, db::Variant::fromDouble(2.5));
    InsereClausulaIn(2, db::Variant::fromByte(9));
    InsereClausulaIn(3, db::Variant::fromUString(QStringLiteral("D'Ávila")));
    InsereClausulaIn(4, db::Variant::fromDate(day));
    EXPECT_EQ(listRows(QStringLiteral("chave = 2 and numero in (17, 3, 2.5, 9) and data is null and caracter is null")), 4);
    EXPECT_EQ(listRows(QStringLiteral("chave = 3 and caracter = 'D''Ávila' and numero is null")), 1);
    EXPECT_EQ(listRows(QStringLiteral("chave = 4 and data = trunc_dia(data) and numero is null")), 1);
    EXPECT_EQ(BuscaCampo(QStringLiteral("clausula_in"), QStringLiteral("data"), QStringLiteral("chave"), QString(),
                         db::Variant::fromInteger(4))
                  .toDays(),
              day);
}

TEST_P(DatabaseRoutinesTest, InsereClausulaInRefusesOtherKindsAndKeepsTheRows)
{
    InsereClausulaIn(2, db::Variant::fromInteger(1));
    const std::vector<db::Variant> refused{
        db::Variant(),                 db::Variant::null(),         db::Variant::fromInt64(5),
        db::Variant::fromBool(true),   db::Variant::fromWord(5),    db::Variant::fromLongWord(5),
        db::Variant::fromShortInt(5),  db::Variant::fromUInt64(5),  db::Variant::fromOleStr(QStringLiteral("x")),
    };
    for (const auto &v : refused) {
        try {
            InsereClausulaIn(2, v);
            ADD_FAILURE() << "accepted type code " << v.typeCode();
        } catch (const TipoDadoInvalido &e) {
            EXPECT_STREQ(e.what(), "Tipo de dado inválido!");
        }
    }
    EXPECT_EQ(listRows(QStringLiteral("chave = 2")), 1);
}

TEST_P(DatabaseRoutinesTest, LimpaClausulaInClearsOneKeyAndAnEmptyKeyIsNoError)
{
    InsereClausulaIn(2, db::Variant::fromInteger(1));
    InsereClausulaIn(5, db::Variant::fromInteger(8));
    LimpaClausulaIn(2);
    LimpaClausulaIn(2);
    EXPECT_EQ(listRows(QStringLiteral("chave = 2")), 0);
    EXPECT_EQ(listRows(QStringLiteral("chave = 5")), 1);
    // A filter whose flag is on over an emptied list selects nothing.
    addCompany(1, QStringLiteral("Alfa"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from empresa where (1 = 1 and codigo_empresa in "
                                   "(select numero from clausula_in where chave = 2)) or 1 = 0"))
                  .toInt64(),
              0);
}

TEST_P(DatabaseRoutinesTest, LogotipoEmpresaLoadsABitmapAndLetsDatabaseFailuresThrough)
{
    addCompany(1, QStringLiteral("Alfa"));
    exec(QStringLiteral("select set_empresa(1) from dual"));
    EXPECT_EQ(LogotipoEmpresa(), nullptr);  // no logo stored

    QImage picture(12, 8, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    auto store = [&](const QByteArray &bytes) {
        exec(QStringLiteral("update empresa set logotipo = :l where codigo_empresa = 1"),
             [&](db::Query &q) { q.paramByName(QStringLiteral("l")).setValue(db::Variant::fromBlob(bytes)); });
    };
    store(bmp);
    auto logo = LogotipoEmpresa();
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->size(), QSize(12, 8));

    store(QByteArray("not a picture"));
    EXPECT_EQ(LogotipoEmpresa(), nullptr);
    // No logo is an expected outcome; a database that fails is not, and is
    // not passed off as one.
    connection_->setHandle(nullptr);
    EXPECT_THROW(LogotipoEmpresa(), db::Error);
}

// A database that fails is never an expected outcome: no routine passes it
// off as "no row" (null), "no company" (empty) or "no logo".  PostgreSQL's
// server drops the session; the SQLite connection loses its handle.
TEST_P(DatabaseRoutinesTest, ALostConnectionReachesTheCallerFromEveryRoutine)
{
    addCompany(1, QStringLiteral("Alfa"));
    const bool server = GetParam() == testsupport::Engine::Postgres;
    if (server) {
        const int64_t pid = value(QStringLiteral("select pg_backend_pid()")).toInt64();
        database_->open()->driver().executeScript(QStringLiteral("select pg_terminate_backend(%1)").arg(pid));
    } else {
        connection_->setHandle(nullptr);
    }
    const db::ErrorCategory expected = server ? db::ErrorCategory::Connection : db::ErrorCategory::Refusal;
    const std::vector<std::pair<const char *, std::function<void()>>> routines{
        {"BuscaCampo",
         [] {
             BuscaCampo(QStringLiteral("empresa"), QStringLiteral("razao_social"), QStringLiteral("codigo_empresa"),
                        QString(), db::Variant::fromInteger(1));
         }},
        {"NomeEmpresa", [] { NomeEmpresa(1); }},
        {"LogotipoEmpresa", [] { LogotipoEmpresa(); }},
        {"BuscaConfiguracao", [] { BuscaConfiguracao(QStringLiteral("moeda_nacional")); }},
        {"LimpaClausulaIn", [] { LimpaClausulaIn(5); }},
        {"InsereClausulaIn", [] { InsereClausulaIn(5, db::Variant::fromInteger(1)); }},
    };
    for (const auto &[name, call] : routines) {
        try {
            call();
            ADD_FAILURE() << name << " returned as if the database had answered";
        } catch (const db::Error &e) {
            EXPECT_EQ(e.category(), expected) << name << ": " << e.what();
        }
    }
}

TEST(IIfTest, ConvertsTheConditionByVariantRules)
{
    const auto a = db::Variant::fromUString(QStringLiteral("a"));
    const auto b = db::Variant::fromInteger(2);
    EXPECT_EQ(IIf(db::Variant::fromInteger(0), a, b), b);
    EXPECT_EQ(IIf(db::Variant::fromDouble(-0.5), a, b), a);
    EXPECT_EQ(IIf(db::Variant::fromBool(true), a, b), a);
    EXPECT_THROW(IIf(db::Variant::fromUString(QStringLiteral("talvez")), a, b), db::VariantConversionError);
}

INSTANTIATE_TEST_SUITE_P(Engines, DatabaseRoutinesTest, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::EngineName{});

}  // namespace
