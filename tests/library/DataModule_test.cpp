// The shared data module: session-parameter import, the connect handler and
// the grid localizer's translation file.
#include "library/TDataModule_Library.h"
#include "platform/ui/Application.h"
#include "platform/ui/DialogSeam.h"
#include "tests/library/LibraryDbTest.h"

#include "platform/db/Error.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Extends the library database fixture with a helper that writes session rows and a factory for a
// module that takes over the test's open handle.
class DataModuleTest : public LibraryDbTest {
protected:
    void SetUp() override
    {
        // Makes sure the application instance exists before the base fixture opens the database
        // and attaches "Data_Base".
        ui::Application::instance();
        LibraryDbTest::SetUp();
    }
    void addSessionRow(const QString &name, const QString &value, int order)
    {
        // The stored function writes one session row; `o` sets its position, and the import lists
        // rows by it: orders 1, 2, 3, 4 come out as DEFAULT COMPANY, LANGUAGE=2, XY, LANGUAGE=3.
        exec(QStringLiteral("select insere_vorda_session(:n, :v, :o) from dual"),
             [&](db::Query &q) {
                 q.paramByName(QStringLiteral("n")).setText(name);
                 q.paramByName(QStringLiteral("v")).setText(value);
                 q.paramByName(QStringLiteral("o")).setInteger(order);
             });
    }
    // A module whose own connection must not clash with the test's.
    std::unique_ptr<TDataModule_Library> newModule()
    {
        // The handle is detached before the connection is destroyed, so handle_ keeps it open for
        // the module to reuse below.
        connection_->setHandle(nullptr);
        connection_.reset();
        // No file exists at this path, so the module starts with an inactive localizer, as the
        // translation-file test shows for an absent file.
        auto module = std::make_unique<TDataModule_Library>(nullptr, QStringLiteral("/nonexistent/x.ini"));
        // Attaching an already open handle does not run the connect handler, so the session state
        // the test set up survives.
        module->Database1.setHandle(handle_.get());
        return module;
    }
};

// Only rows whose name starts with the upper-case "*BDE*" are read and deleted; every "*BDE*" in
// the name is removed, so "*BDE*X*BDE*Y" becomes "XY".
TEST_P(DataModuleTest, ImportaParametrosSessaoConsumesOnlyTheLibrarysRowsInOrder)
{
    addSessionRow(QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("2"), 2);
    addSessionRow(QStringLiteral("*BDE*DEFAULT COMPANY"), QStringLiteral("3"), 1);
    addSessionRow(QStringLiteral("*BDE*X*BDE*Y"), QStringLiteral("v"), 3);
    addSessionRow(QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("3"), 4);
    addSessionRow(QStringLiteral("OTHER*BDE*"), QStringLiteral("o"), 0);
    addSessionRow(QStringLiteral("*bde*LANGUAGE"), QStringLiteral("1"), 0);
    auto module = newModule();

    EXPECT_EQ(module->ImportaParametrosSessao(),
              QStringLiteral("DEFAULT COMPANY=3\nLANGUAGE=2\nXY=v\nLANGUAGE=3\n"));
    // A lookup by name finds the first of two rows for the same parameter.
    module->Database1.setHandle(nullptr);
    // Detached from the handle, Database1 is only a parameter list here; the lookup ignores case
    // and the first of the duplicates wins.
    module->Database1.setParams({QStringLiteral("LANGUAGE=2"), QStringLiteral("LANGUAGE=3")});
    EXPECT_EQ(module->Database1.paramValue(QStringLiteral("language")), QStringLiteral("2"));
    module->Database1.setHandle(handle_.get());

    // Lists what is left in the table to show which rows the import deleted.
    db::Query left(QStringLiteral("Data_Base"));
    left.setSql({QStringLiteral("select name from vorda_session order by name")});
    left.open();
    QStringList names;
    for (; !left.eof(); left.next())
        names << left.field(0).asString();
    // The prefix test is case sensitive, and "*BDE*" inside a name does not qualify it, so these
    // two rows stay.
    EXPECT_EQ(names, QStringList({QStringLiteral("*bde*LANGUAGE"), QStringLiteral("OTHER*BDE*")}));
    // The rows were consumed by the first call, so a second import has nothing left to return.
    EXPECT_EQ(module->ImportaParametrosSessao(), QString());
}

TEST_P(DataModuleTest, SessionRowsArePrivateToTheConnectionThatWroteThem)
{
    // Another user's session, still working, and an earlier start that
    // failed after writing its rows (its connection is gone).
    auto other = database_->open();
    // This connection writes its row and is then closed, standing for a start that failed partway.
    auto failed = database_->open();
    for (auto *h : {other.get(), failed.get()})
        h->driver().executeScript(
            QStringLiteral("select insere_vorda_session('*BDE*LANGUAGE', '2', 1)"));
    failed.reset();
    addSessionRow(QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("3"), 1);
    auto module = newModule();

    // Only the row written through this connection is imported, even though the other two
    // connections wrote the same name.
    EXPECT_EQ(module->ImportaParametrosSessao(), QStringLiteral("LANGUAGE=3\n"));
    EXPECT_EQ(module->ImportaParametrosSessao(), QString());
    // The other session's row is still there for its own DBSync.
    db::Connection otherConnection(QStringLiteral("Other"));
    otherConnection.setHandle(other.get());
    db::Query q(QStringLiteral("Other"));
    q.setSql({QStringLiteral("select name, c_value from vorda_session")});
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field(1).asString(), QStringLiteral("2"));
    q.next();
    EXPECT_TRUE(q.eof());
}

TEST_P(DataModuleTest, ConnectHandlerRunsOnOpenAndMakesTheDefaultCompanyCurrent)
{
    // The deployment keeps only a digest of the role password in the
    // database; the connection parameters carry the password itself.
    const QString password = QStringLiteral("SENHADETESTE0123456789ABCDEFG");
    // Stores the hex SHA-256 digest of the password, which the connect handler checks against the
    // ROLE PASSWORD parameter.
    exec(QStringLiteral("insert into host_config (nome, valor) values ('ROLE_PASSWORD_HASH', :h)"), [&](db::Query &q) {
        q.paramByName(QStringLiteral("h")).setText(QString::fromLatin1(
            QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha256).toHex()));
    });
    auto module = newModule();
    module->Database1.setHandle(nullptr);
    // A numeric DEFAULT COMPANY becomes the current company; a non-numeric value and a missing one
    // both fall back to company 1.
    for (const auto &[setting, expected] : std::vector<std::pair<QString, int>>{
             {QStringLiteral("DEFAULT COMPANY=3"), 3}, {QStringLiteral("DEFAULT COMPANY=abc"), 1}, {QString(), 1}}) {
        QStringList params = database_->settings() << QStringLiteral("ROLE PASSWORD=") + password;
        if (!setting.isEmpty())
            params << setting;
        module->Database1.setParams(params);
        // Opening runs the connect handler, which checks the role password and sets the current
        // company.
        module->Database1.open();
        db::Query q(QStringLiteral("Data_Base"));
        q.setSql({QStringLiteral("select get_empresa() from dual")});
        q.open();
        EXPECT_EQ(q.field(0).asInteger(), expected) << setting.toStdString();
        q.close();
        // Closing here makes each case open a new connection, so each one runs the handler again.
        module->Database1.close();
    }
    // Only the Postgres engine checks the wrong-password case.
    if (GetParam() == testsupport::Engine::Postgres) {
        // A wrong role password fails the connect, and the failure reaches
        // whoever opened the connection.
        module->Database1.setParams(database_->settings() << QStringLiteral("ROLE PASSWORD=errada"));
        EXPECT_THROW(module->Database1.open(), db::Error);
        EXPECT_FALSE(module->Database1.connected());
    }
}

TEST_P(DataModuleTest, AttachingTheHostsHandleIsNotAConnect)
{
    // The company is set through the test's connection before the module attaches the same handle.
    exec(QStringLiteral("select set_empresa(8) from dual"));
    auto module = newModule();
    db::Query q(QStringLiteral("Data_Base"));
    q.setSql({QStringLiteral("select get_empresa() from dual")});
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 8);
}

TEST(DataModuleTranslationFile, LoadedWhenPresentReportedWhenUnreadable)
{
    ui::Application::instance();
    QTemporaryDir dir;
    {
        // With no file at the path, the localizer stays inactive and the dispatcher's active
        // language is 1.
        TDataModule_Library absent(nullptr, dir.filePath(QStringLiteral("traducaodevexpress.ini")));
        EXPECT_FALSE(absent.cxLocalizer.active());
        EXPECT_EQ(absent.siLangDispatcher_Main->activeLanguage(), 1);
    }
    const QString path = dir.filePath(QStringLiteral("traducaodevexpress.ini"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Languages]\n0=Portuguese\n1=English\n\n[Portuguese]\nGroupBox=Agrupar\n\n[English]\nGroupBox=Group\n");
    }
    {
        TDataModule_Library present(nullptr, path);
        EXPECT_TRUE(present.cxLocalizer.active());
        // The English section's entry is returned.
        EXPECT_EQ(present.cxLocalizer.text(QStringLiteral("GroupBox"), QString()), QStringLiteral("Group"));
    }
    // A file that exists but cannot be read: the platform's error box, an
    // inactive localizer, and the module is still there.
    QFile::remove(path);
    // A directory at the file's path makes the file exist but fail to read as one.
    QDir().mkdir(path);
    QStringList shown;
    // Records each dialog's text and returns 1 to dismiss it, so construction does not wait on a
    // user.
    ui::DialogSeam::setResponder([&](const ui::DialogRequest &r) {
        shown << r.text;
        return 1;
    });
    TDataModule_Library unreadable(nullptr, path);
    // The responder is cleared at once, so it does not outlive the captured list.
    ui::DialogSeam::clearResponder();
    EXPECT_FALSE(unreadable.cxLocalizer.active());
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().contains(QStringLiteral("traducaodevexpress.ini")));
}

// Runs every DataModuleTest once for each engine in testsupport::engines(), named by EngineName.
INSTANTIATE_TEST_SUITE_P(Engines, DataModuleTest, ::testing::ValuesIn(testsupport::engines()),
                         testsupport::EngineName{});

}  // namespace
