// The report run's layer without a window: the statements' parameters
// against the ones the run sets, the checks with their kinds and fields,
// the list table and the header texts.
#include "tests/sales_results/ProducedReport.h"
#include "tests/sales_results/SalesFixture.h"

#include "platform/db/Error.h"
#include "sales_results/data/DataSetCatalog.h"
#include "sales_results/data/SalesTotals.h"
#include "sales_results/run/FilterChecks.h"
#include "sales_results/run/ListFilters.h"

namespace {

using namespace salestest;
using sales_results::CampoFiltro;
using sales_results::MessageKind;
using sales_results::ReportFilter;

// A misspelt parameter would stay unset, and every engine reads an unset
// parameter as null: the data set would quietly filter on nothing.
TEST(ReportRunParametersTest, EveryParameterOfEveryStatementIsOneTheRunSets)
{
    // Statements may use only the shared names, which the run fills for every data set, plus the
    // names their catalogue entry adds; the entry's parameters kind decides which extra names are
    // accepted.
    QStringList set = sales_results::sharedParameterNames();
    for (const sales_results::DataSetEntry &entry : sales_results::dataSetCatalog()) {
        db::Query q;
        q.setSqlText(sales_results::dataSetSql(entry.displayName()));
        QStringList own;
        // SharedAndSales statements also take the period's sales totals, whose names SalesTotals
        // lists, on top of the shared ones.
        if (entry.parameters == sales_results::DataSetParameters::SharedAndSales)
            own = sales_results::SalesTotals::parameterNames();
        if (entry.parameters == sales_results::DataSetParameters::Code)
            own = QStringList{QLatin1String(entry.codeParameter)};
        // A Code statement accepts only its one code parameter, without the shared names, so a
        // Code statement that names a shared parameter fails here too.
        const QStringList accepted =
            entry.parameters == sales_results::DataSetParameters::Code ? own : set + own;
        // ASSERT ends the test at the first entry with no parameter at all, since every entry is
        // expected to take at least one.
        ASSERT_GT(q.paramCount(), 0) << entry.name;
        for (int i = 0; i < q.paramCount(); ++i) {
            const QString name = q.param(i).name();
            // Names compare case-insensitively, so ":Abc" in the text matches a set name "ABC".
            const bool known = std::any_of(accepted.begin(), accepted.end(), [&](const QString &a) {
                return a.compare(name, Qt::CaseInsensitive) == 0;
            });
            EXPECT_TRUE(known) << entry.name << ": :" << qPrintable(name) << " is set by no one";
        }
    }
}

class ReportRunTest : public SalesFixture {
protected:
    // Passes every check: warehouse 1 and currency 1 from filtro(), and the one-day period
    // 10/01/2024 as both initial and final date.
    static ReportFilter valido()
    {
        ReportFilter f = filtro();
        f.dataInicialTexto = f.dataFinalTexto = QStringLiteral("10/01/2024");
        return f;
    }
    // Its recorded messages build up over every produce call, so a test that produces more than
    // once must clear them or read them all.
    ReportProducer producer;
};

// Each input passes every check before the one it fails; the run shows
// one message, of its kind, naming the field the form puts the focus on.
TEST_P(ReportRunTest, TheChecksRefuseInTheirOrderWithTheirKind)
{
    // change breaks a valid filter; kind, message and campo are what the one message shown must
    // carry.
    struct Case {
        const char *name;
        std::function<void(ReportFilter &)> change;
        MessageKind kind;
        const char *message;
        CampoFiltro campo;
    } cases[] = {
        {"no warehouse", [](ReportFilter &f) { f.codigoAlmoxarifado = 0; f.dataInicialTexto = sales_results::kDataVazia; },
         MessageKind::Atencao, "Almoxarifado de Custo Inválido!", CampoFiltro::Almoxarifado},
        {"empty final date", [](ReportFilter &f) { f.dataFinalTexto = sales_results::kDataVazia; f.codigoMoeda = 0; },
         MessageKind::Information, "É necessário informar um período válido!", CampoFiltro::DataFinal},
        {"invalid date before the order", [](ReportFilter &f) { f.dataInicialTexto = QStringLiteral("32/01/2024"); },
         MessageKind::Information, "Período não informado corretamente!", CampoFiltro::DataInicial},
        {"final before initial", [](ReportFilter &f) { f.dataInicialTexto = QStringLiteral("11/01/2024"); },
         MessageKind::Information, "Data Inicial não pode ser maior que Data Final!", CampoFiltro::DataInicial},
        {"no currency", [](ReportFilter &f) { f.codigoMoeda = 0; },
         MessageKind::Information, "ATENÇÃO! Moeda não informado corretamente!", CampoFiltro::Moeda},
        {"conversion without its day",
         [](ReportFilter &f) { f.filtraMoeda = false; f.dataCotacaoTexto = sales_results::kDataVazia; },
         MessageKind::Information, "Data da Cotação não informada corretamente!", CampoFiltro::DataCotacao},
        {"conversion by a negative value",
         [](ReportFilter &f) {
             // Turning filtraMoeda off makes the run convert currencies, so the quote checks
             // apply; -1 fails the value check.
             f.filtraMoeda = false;
             f.fonteCotacao = sales_results::FonteCotacao::ValorCotacao;
             f.valorCotacao = -1;
         },
         MessageKind::Information, "Valor da Cotação não informado corretamente!", CampoFiltro::ValorCotacao},
        {"conversion by no value",
         [](ReportFilter &f) {
             f.filtraMoeda = false;
             f.fonteCotacao = sales_results::FonteCotacao::ValorCotacao;
             // An empty value is refused with the same message and field as a negative one.
             f.valorCotacao.reset();
         },
         MessageKind::Information, "Valor da Cotação não informado corretamente!", CampoFiltro::ValorCotacao},
    };
    // The first two cases add a second fault that a later check would catch (an empty initial
    // date, currency 0); only their own message showing proves the order of the checks.
    for (const Case &c : cases) {
        ReportFilter f = valido();
        c.change(f);
        // Earlier cases' messages are dropped so only this run's are counted.
        producer.messages().shown.clear();
        EXPECT_TRUE(producer.produce(f).refused) << c.name;
        // ASSERT, because shown[0] below must exist.
        ASSERT_EQ(producer.messages().shown.size(), 1u) << c.name;
        const sales_results::RunMessage &m = producer.messages().shown[0];
        EXPECT_EQ(m.text, QString::fromUtf8(c.message)) << c.name;
        EXPECT_EQ(m.kind, c.kind) << c.name;
        EXPECT_EQ(m.campo, c.campo) << c.name;
    }
}

TEST_P(ReportRunTest, CompanyHeaderForNoneOneAndTwoCompanies)
{
    // Company 2 is added and permitted so the code "2" can resolve to a name in the header.
    insert("empresa", {{"codigo_empresa", I(2)}, {"razao_social", T("BETA")}, {"uf", T("PR")}});
    insert("empresas_permitidas", {{"codigo_empresa", I(2)}});
    // Empty or blank memos give "<Todas>"; one code gives its two-digit code and name, "( 02)
    // BETA"; several give the codes trimmed, blank lines left out, joined by " - ".
    struct Case {
        QStringList memo;
        const char *header;
    } cases[] = {
        {{}, "<Todas>"},
        {{QStringLiteral(" ")}, "<Todas>"},
        {{QStringLiteral("2")}, "( 02) BETA"},
        {{QStringLiteral("1"), QString(), QStringLiteral(" 2 ")}, "1 - 2"},
    };
    for (const Case &c : cases) {
        ReportFilter f = valido();
        RecordedMessages m;
        sales_results::ReportLists lists;
        lists.empresas = c.memo;
        // writeListFilters is called without a run: it returns the header texts and sets the list
        // flags on the filter.
        const sales_results::HeaderTexts h = sales_results::writeListFilters(lists, f, producer.dataSets(), m);
        EXPECT_EQ(h.empresas, QString::fromUtf8(c.header)) << qPrintable(c.memo.join('|'));
        // The flag is on exactly when the memo holds any non-blank text: {" "} leaves it off,
        // {"1", "", " 2 "} turns it on.
        EXPECT_EQ(f.filtraEmpresa, !c.memo.join(QString()).trimmed().isEmpty());
        EXPECT_TRUE(m.shown.empty());
    }
}

TEST_P(ReportRunTest, ProductLinesZeroMeansAllAndUnknownLinesWarnAndEmptyTheReport)
{
    // One sale item, so an empty report at the end can only come from the line filter.
    item({{"numero_nota_fiscal", I(1)}, {"quantidade_unitaria", N(1)}, {"valor_produto_item", N(10)}});
    // "0" or no lines mean all lines and no filter; each unknown code warns once with "Campo
    // Inválido:" and its text.
    struct Case {
        QStringList memo;
        const char *header;
        QStringList warnings;
        bool filtra;
    } cases[] = {
        {{QStringLiteral("0")}, "<Todos>", {}, false},
        {{}, "<Todos>", {}, false},
        // The first line as typed, later ones trimmed; unknown ones skipped.
        {{QStringLiteral(" 11"), QStringLiteral("77"), QStringLiteral(" 22 ")}, " 11, 22", {QStringLiteral("Campo Inválido: 77")}, true},
        {{QStringLiteral("x")}, "", {QStringLiteral("Campo Inválido: x")}, true},
    };
    for (const Case &c : cases) {
        ReportFilter f = valido();
        RecordedMessages m;
        sales_results::ReportLists lists;
        lists.linhasProduto = c.memo;
        const sales_results::HeaderTexts h = sales_results::writeListFilters(lists, f, producer.dataSets(), m);
        EXPECT_EQ(h.linhasProduto, QString::fromUtf8(c.header));
        EXPECT_EQ(m.texts(), c.warnings);
        EXPECT_EQ(f.filtraLinhaProduto, c.filtra);
    }
    // Every line unknown: the flag stays on with an empty list, so the
    // report finds nothing rather than everything.
    ReportFilter f = valido();
    // The only list entry given, 77, is unknown: the warning shows, then the run finds no item.
    const Produced p = producer.produce(f, {{}, {QStringLiteral("77")}, {}});
    // The refusal here comes from the empty result, not from a check.
    EXPECT_TRUE(p.refused);
    EXPECT_EQ(producer.messages().texts(),
              (QStringList{QStringLiteral("Campo Inválido: 77"), QStringLiteral("Não há dados para a Impressão do Relatório!")}));
}

// A connection that drops while the lists are written is the database's
// failure, reported as such: no product line is called invalid for it.
// PostgreSQL's server drops the session; the SQLite connection loses its
// handle.
TEST_P(ReportRunTest, ALostConnectionWhileWritingTheListsBlamesNoFilter)
{
    // Drops the connection the way each engine loses it.
    const bool server = GetParam() == testsupport::Engine::Postgres;
    // The shared connection the data sets query through.
    db::Connection *shared = db::Connection::find(QStringLiteral("Data_Base"));
    ASSERT_NE(shared, nullptr);
    // On PostgreSQL a second handle is opened so the shared session can be ended from outside it.
    std::unique_ptr<db::Handle> admin = server ? host_->database().open() : nullptr;
    if (server) {
        db::Query pid;
        // The backend pid of the session default queries run on, the one to end.
        pid.setSqlText(QStringLiteral("select pg_backend_pid()"));
        pid.open();
        admin->driver().executeScript(QStringLiteral("select pg_terminate_backend(%1)").arg(pid.field(0).asInteger()));
    } else {
        // SQLite: the connection is left with no handle at all.
        shared->setHandle(nullptr);
    }
    ReportFilter f = valido();
    RecordedMessages m;
    sales_results::ReportLists lists;
    lists.linhasProduto = {QStringLiteral("11")};
    try {
        sales_results::writeListFilters(lists, f, producer.dataSets(), m);
        // Reaching here means the write went through on a dropped connection.
        ADD_FAILURE() << "the lists were written on a dropped connection";
    } catch (const db::Error &e) {
        // PostgreSQL's ended session is classed as Connection, the handle-less SQLite connection
        // as Refusal.
        EXPECT_EQ(e.category(), server ? db::ErrorCategory::Connection : db::ErrorCategory::Refusal) << e.what();
    }
    // No message at all, in particular no "Campo Inválido: 11".
    EXPECT_EQ(m.texts(), QStringList());
}

// Each ReportRunTest test runs once per configured engine, named by EngineName.
INSTANTIATE_TEST_SUITE_P(Engines, ReportRunTest, ::testing::ValuesIn(testsupport::engines()), testsupport::EngineName{});

}  // namespace
