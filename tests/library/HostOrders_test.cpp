// The library inside a real host: for each order of calls a host can make,
// a separate process (drv_test_host) loads the built module with dlopen and
// runs it; the test checks that the process ends normally, that the
// exchange on standard output is exactly the expected one, and that
// standard error carries the refusals and no sanitizer report.
#include "hostdb/Schema.h"
#include "platform/db/Query.h"
#include "tests/support/EngineName.h"
#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

const QString kForm = QStringLiteral("F_RDemonstrativoResultadoVendaFaturamento");
const QString kFreed = QStringLiteral("freed ") + kForm;

struct HostOrder {
    const char *name;
    QString steps;
    QStringList out;     // standard output, line by line
    QStringList errHas;  // texts standard error must contain
};

std::vector<HostOrder> orders()
{
    const QString refusedBeforeSync =
        QStringLiteral("O relatório não pode ser aberto antes de DBSync entregar a conexão do banco de dados.");
    return {
        {"DocumentedOrder",
         QStringLiteral("sync,modal,modeless,windows,libexit,windows,unload"),
         {QStringLiteral("DBSync 0"), QStringLiteral("modal ") + kForm, kFreed, QStringLiteral("Ex_F modal 0"),
          QStringLiteral("Ex_F modeless 0"), QStringLiteral("windows 1"), kFreed, QStringLiteral("LibExit 0"),
          QStringLiteral("windows 0"), QStringLiteral("dlclose 0 resident"), QStringLiteral("exit")},
         {}},
        {"OpenBeforeDBSync",
         QStringLiteral("modeless,modal,windows"),
         {QStringLiteral("modal F_Erro: ") + refusedBeforeSync, QStringLiteral("Ex_F modeless 1"),
          QStringLiteral("modal F_Erro: ") + refusedBeforeSync, QStringLiteral("Ex_F modal 1"),
          QStringLiteral("windows 0"), QStringLiteral("exit")},
         {QStringLiteral("Ex_F_RDemonstrativoResultadoVendaFaturamento: ") + refusedBeforeSync}},
        {"DBSyncTwice",
         QStringLiteral("sync,sync,modeless,windows,libexit"),
         {QStringLiteral("DBSync 0"), QStringLiteral("DBSync 0"), QStringLiteral("Ex_F modeless 0"),
          QStringLiteral("windows 1"), kFreed, QStringLiteral("LibExit 0"), QStringLiteral("exit")},
         {}},
        {"LibExitTwice",
         QStringLiteral("sync,libexit,libexit"),
         {QStringLiteral("DBSync 0"), QStringLiteral("LibExit 0"), QStringLiteral("LibExit 0"), QStringLiteral("exit")},
         {}},
        {"OpenAfterLibExit",
         QStringLiteral("sync,libexit,modeless,windows"),
         {QStringLiteral("DBSync 0"), QStringLiteral("LibExit 0"), QStringLiteral("Ex_F modeless 1"),
          QStringLiteral("windows 0"), QStringLiteral("exit")},
         {QStringLiteral("Ex_F_RDemonstrativoResultadoVendaFaturamento: A biblioteca foi encerrada por LibExit")}},
        {"DBSyncAfterLibExit",
         QStringLiteral("sync,libexit,sync,modeless,windows,libexit"),
         {QStringLiteral("DBSync 0"), QStringLiteral("LibExit 0"), QStringLiteral("DBSync 0"),
          QStringLiteral("Ex_F modeless 0"), QStringLiteral("windows 1"), kFreed, QStringLiteral("LibExit 0"),
          QStringLiteral("exit")},
         {}},
        {"UnloadAndReload",
         QStringLiteral("sync,libexit,unload,load,sync,modeless,windows,unload,load,sync,libexit"),
         {QStringLiteral("DBSync 0"), QStringLiteral("LibExit 0"), QStringLiteral("dlclose 0 resident"),
          QStringLiteral("dlopen"), QStringLiteral("DBSync 0"), QStringLiteral("Ex_F modeless 0"),
          QStringLiteral("windows 1"), QStringLiteral("dlclose 0 resident"), QStringLiteral("dlopen"),
          QStringLiteral("DBSync 0"), kFreed, QStringLiteral("LibExit 0"), QStringLiteral("exit")},
         {}},
        // Left open when the host unloads the module or ends without LibExit
        // (its database connection already closed): the form goes while the
        // host's QApplication is destroyed, after main has returned.
        {"FormOpenAtUnload",
         QStringLiteral("sync,modeless,unload"),
         {QStringLiteral("DBSync 0"), QStringLiteral("Ex_F modeless 0"), QStringLiteral("dlclose 0 resident"),
          QStringLiteral("exit"), kFreed},
         {}},
        {"FormOpenAtExit",
         QStringLiteral("sync,modeless,modeless,windows"),
         {QStringLiteral("DBSync 0"), QStringLiteral("Ex_F modeless 0"), QStringLiteral("Ex_F modeless 0"),
          QStringLiteral("windows 2"), QStringLiteral("exit"), kFreed, kFreed},
         {}},
        // A host without a QApplication of its own: the library's lives to
        // the end of the process, and whatever the library holds then is
        // left to the operating system (Qt's own globals are gone by the
        // time the library could free it), so no form is freed after
        // "exit" and the process still ends cleanly.
        {"NoQApplicationEndsWhileSynchronised",
         QStringLiteral("noapp,sync,modeless,windows"),
         {QStringLiteral("DBSync 0"), QStringLiteral("Ex_F modeless 0"), QStringLiteral("windows 1"),
          QStringLiteral("exit")},
         {}},
        {"NoQApplicationLogsOffAndOnThenEnds",
         QStringLiteral("noapp,sync,libexit,sync,modeless,windows"),
         {QStringLiteral("DBSync 0"), QStringLiteral("LibExit 0"), QStringLiteral("DBSync 0"),
          QStringLiteral("Ex_F modeless 0"), QStringLiteral("windows 1"), QStringLiteral("exit")},
         {}},
        {"NoQApplicationUnloadsWithoutLibExit",
         QStringLiteral("noapp,sync,modeless,unload"),
         {QStringLiteral("DBSync 0"), QStringLiteral("Ex_F modeless 0"), QStringLiteral("dlclose 0 resident"),
          QStringLiteral("exit")},
         {}},
        {"NoQApplicationDocumentedOrder",
         QStringLiteral("noapp,sync,modal,modeless,libexit,windows,unload"),
         {QStringLiteral("DBSync 0"), QStringLiteral("modal ") + kForm, kFreed, QStringLiteral("Ex_F modal 0"),
          QStringLiteral("Ex_F modeless 0"), kFreed, QStringLiteral("LibExit 0"), QStringLiteral("windows 0"),
          QStringLiteral("dlclose 0 resident"), QStringLiteral("exit")},
         {}},
        // With the host's QApplication: logged off and on, then the process
        // ends without the second LibExit.
        {"LogsOffAndOnThenEnds",
         QStringLiteral("sync,libexit,sync,modeless,windows"),
         {QStringLiteral("DBSync 0"), QStringLiteral("LibExit 0"), QStringLiteral("DBSync 0"),
          QStringLiteral("Ex_F modeless 0"), QStringLiteral("windows 1"), QStringLiteral("exit"), kFreed},
         {}},
    };
}

class HostOrdersTest : public ::testing::TestWithParam<testsupport::Engine> {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "library_HostOrders_test";
        static char *argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
    }
    void SetUp() override
    {
        database_ = std::make_unique<testsupport::TestDatabase>(GetParam());
        auto handle = database_->open();
        hostdb::createSchema(handle->driver());
        // The report form proposes the national currency when it opens.
        handle->driver().executeScript(QStringLiteral("insert into config_vorda (moeda_nacional) values (1)"));
        handle->driver().executeScript(
            QStringLiteral("insert into indice (codigo_indice, cifra, descricao) values (1, 'R$', 'REAL')"));
    }

    std::unique_ptr<testsupport::TestDatabase> database_;
};

TEST_P(HostOrdersTest, EveryOrderOfCallsEndsCleanlyWithItsResult)
{
    for (const HostOrder &order : orders()) {
        SCOPED_TRACE(order.name);
        QProcess host;
        host.setProgram(QStringLiteral(DRV_TEST_HOST));
        host.setArguments(QStringList{QStringLiteral(DRV_MODULE_PATH), order.steps} + database_->settings());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        host.setProcessEnvironment(env);
        host.start();
        ASSERT_TRUE(host.waitForStarted());
        ASSERT_TRUE(host.waitForFinished(120000)) << "the host hung";
        const QString out = QString::fromUtf8(host.readAllStandardOutput());
        const QString err = QString::fromUtf8(host.readAllStandardError());
        EXPECT_EQ(host.exitStatus(), QProcess::NormalExit) << qPrintable(err);
        EXPECT_EQ(host.exitCode(), 0) << qPrintable(err);
        EXPECT_EQ(out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), order.out) << qPrintable(out);
        for (const QString &text : order.errHas)
            EXPECT_TRUE(err.contains(text)) << qPrintable(text) << "\n" << qPrintable(err);
        for (const char *report : {"AddressSanitizer", "LeakSanitizer", "runtime error:"})
            EXPECT_FALSE(err.contains(QLatin1String(report))) << qPrintable(err);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, HostOrdersTest, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::EngineName{});

}  // namespace
