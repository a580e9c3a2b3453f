// Which ":name" marks of an SQL text are parameters.
#include "platform/db/Query.h"

#include <gtest/gtest.h>

namespace {

struct ScanCase {
    const char *sql;
    QStringList names;
};

class ParamScanTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ParamScanTest, FindsParametersOutsideLiteralsAndComments)
{
    db::Query q;
    q.setSqlText(QString::fromUtf8(GetParam().sql));
    QStringList names;
    for (int i = 0; i < q.paramCount(); ++i)
        names << q.param(i).name();
    EXPECT_EQ(names, GetParam().names) << GetParam().sql;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParamScanTest,
    ::testing::Values(
        ScanCase{"select :a, :A, :b from t", {"a", "b"}},
        ScanCase{"select ':x', \"y:z\" from t where c = :c", {"c"}},
        ScanCase{"select 'it''s :no', :yes", {"yes"}},
        ScanCase{"select 1 -- :no\n, :yes", {"yes"}},
        ScanCase{"/* :no\n :no2 */ select :yes::integer", {"yes"}},
        ScanCase{"select x::text from t where d = :1 and e = :10", {"1", "10"}},
        ScanCase{"begin pkg.set(:empresa); end;", {"empresa"}},
        ScanCase{"select a : b, ':' from t", {}}));

TEST(ParamValues, SurviveAnSqlChangeUnderTheSameName)
{
    db::Query q;
    q.setSql({QStringLiteral("select :Chave")});
    q.paramByName(QStringLiteral("chave")).setInteger(5);
    q.setSql({QStringLiteral("select :CHAVE, :outro")});
    EXPECT_EQ(q.paramByName(QStringLiteral("Chave")).value(), db::Variant::fromInt64(5));
    EXPECT_TRUE(q.paramByName(QStringLiteral("outro")).value().isNull());
}

TEST(QuoteLiteral, DoublesEverySingleQuote)
{
    EXPECT_EQ(db::quoteLiteral(QStringLiteral("D'Ávila ''x")), QStringLiteral("'D''Ávila ''''x'"));
    EXPECT_EQ(db::quoteLiteral(QString()), QStringLiteral("''"));
}

}  // namespace
