#include "library/TDataModule_Library.h"

#include "platform/db/FormatSettings.h"
#include "platform/db/Query.h"
#include "platform/ui/MessageDialogs.h"

#include <QFileInfo>

#include <cstdlib>

namespace {

constexpr auto kDatabase = QLatin1String("Data_Base");
constexpr auto kSessionPrefix = QLatin1String("*BDE*");

// Runs one statement on a fresh query; the query is freed whatever happens.
void runStatement(const QString &sql, const std::function<void(db::Query &)> &bind = {})
{
    db::Query q(kDatabase);
    q.setSql({sql});
    if (bind)
        bind(q);
    q.execSQL();
}

double companyParameter(const db::Connection &connection)
{
    const auto parsed = db::parseFloat(connection.paramValue(QStringLiteral("DEFAULT COMPANY")));
    return parsed ? *parsed : 1.0;
}

}  // namespace

TDataModule_Library::TDataModule_Library(QObject *owner, const QString &translationFile)
    : QObject(owner), siLangDispatcher_Main(new ui::LangDispatcher(this)), Database1(kDatabase)
{
    // Design-time settings; DBSync replaces the whole list with the host's
    // session parameters.  No server, user or password lives here.
    Database1.setParams({QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"), QStringLiteral("BLOB SIZE=8192"),
                         QStringLiteral("DEFAULT COMPANY=1")});
    Database1.afterConnect = [this](db::Connection &c) { Database1AfterConnect(c); };
    ui::LangDispatcher::setMain(siLangDispatcher_Main);
    try {
        DataModuleCreate(translationFile);
    } catch (const std::exception &e) {
        cxLocalizer.deactivate();
        ui::showPlatformError(QString::fromUtf8(e.what()));
    }
}

TDataModule_Library::~TDataModule_Library()
{
    if (ui::LangDispatcher::main() == siLangDispatcher_Main)
        ui::LangDispatcher::setMain(nullptr);
}

void TDataModule_Library::DataModuleCreate(const QString &translationFile)
{
    if (!QFileInfo::exists(translationFile))
        return;
    cxLocalizer.loadIfPresent(translationFile);
}

void TDataModule_Library::Database1AfterConnect(db::Connection &connection)
{
    QString password = connection.paramValue(QStringLiteral("ROLE PASSWORD"));
    if (password.isEmpty())
        password = QString::fromLocal8Bit(std::getenv("DRV_ROLE_PASSWORD"));
    runStatement(QStringLiteral("SELECT HABILITA_PAPEL(:senha) FROM DUAL"), [&](db::Query &q) {
        if (password.isEmpty())
            q.paramByName(QStringLiteral("senha")).setNull();
        else
            q.paramByName(QStringLiteral("senha")).setText(password);
    });
    runStatement(QStringLiteral("SELECT SET_NLS_PARAMETERS() FROM DUAL"));
    const double company = companyParameter(connection);
    runStatement(QStringLiteral("SELECT SET_EMPRESA(:empresa) FROM DUAL"),
                 [&](db::Query &q) { q.paramByName(QStringLiteral("empresa")).setFloat(company); });
}

void TDataModule_Library::SetEmpresa(double codigo)
{
    runStatement(QStringLiteral("SELECT SET_EMPRESA(:empresa) FROM DUAL"),
                 [&](db::Query &q) { q.paramByName(QStringLiteral("empresa")).setFloat(codigo); });
}

QString TDataModule_Library::ImportaParametrosSessao()
{
    db::Query q(kDatabase);
    // substr rather than LIKE: SQLite's LIKE ignores letter case and the
    // prefix must match exactly on every engine.
    q.setSql({QStringLiteral("select * from vorda_session where substr(name, 1, 5) = '*BDE*' order by n_value")});
    q.open();
    QString lines;
    for (; !q.eof(); q.next()) {
        QString name = q.fieldByName(QStringLiteral("name")).asString();
        name.remove(kSessionPrefix, Qt::CaseSensitive);
        lines += name + QLatin1Char('=') + q.fieldByName(QStringLiteral("c_value")).asString() + QLatin1Char('\n');
    }
    q.close();
    // Removed through the host function that wrote them: the session rows
    // may live where no DELETE can reach (a read-only standby).
    q.setSql({QStringLiteral("select apaga_vorda_session('*BDE*') from dual")});
    q.execSQL();
    return lines;
}
