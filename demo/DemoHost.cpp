// The demo host: plays the ERP application that loads the report module.
// It opens the host database, writes the session rows the module takes over
// at DBSync, loads the module with dlopen and calls its entry points in the
// order a host does.
//
//   drv-demo-host --database FILE | --pg CONNINFO
//                 [--language N] [--company N] [--module PATH]
//                 [--open-form]     open the report form (modal) for a person
//
// Without --open-form it only synchronises, prints a summary of the data
// (companies, period covered, invoice items) and unloads the module.
#include "demo/ReportModule.h"
#include "demo/SessionRows.h"
#include "hostdb/ConnectionSetup.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/FormatSettings.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "platform/ui/Display.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <memory>

namespace {

// The rows the module consumes at DBSync, on the host's own connection (the
// session rows are private to it).  Written through the host function, which
// works on a read-only standby as well.
void writeSessionRows(db::Query &q, const QStringList &settings, int language, int company)
{
    q.setSql({QStringLiteral("select insere_vorda_session(:name, :value, :ordem) from dual")});
    int order = 1;
    for (const auto &[name, value] : demo::sessionRows(settings, language, company)) {
        q.paramByName(QStringLiteral("name")).setText(QStringLiteral("*BDE*") + name);
        q.paramByName(QStringLiteral("value")).setText(value);
        q.paramByName(QStringLiteral("ordem")).setInteger(order++);
        q.execSQL();
    }
}

void printSummary(const QString &connection)
{
    db::Query q(connection);
    q.setSql({QStringLiteral("select count(*) as itens, min(data_faturamento) as primeiro, "
                             "max(data_faturamento) as ultimo, count(distinct codigo_empresa) as empresas "
                             "from v_relacao_faturamento")});
    q.setDateFields({QStringLiteral("primeiro"), QStringLiteral("ultimo")});
    q.open();
    QTextStream out(stdout);
    out << "Companies:       " << q.fieldByName(QStringLiteral("empresas")).asInteger() << '\n'
        << "Period covered:  " << db::formatDate(q.fieldByName(QStringLiteral("primeiro")).asDateTime()) << " to "
        << db::formatDate(q.fieldByName(QStringLiteral("ultimo")).asDateTime()) << '\n'
        << "Invoice items:   " << q.fieldByName(QStringLiteral("itens")).asInteger() << '\n';
}

}  // namespace

int main(int argc, char **argv)
{
    // The form is modal: on no display it would wait for a person who can
    // never see it.
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]) == "--open-form" && !ui::displayAvailable()) {
            std::fprintf(stderr, "drv-demo-host: --open-form needs a display (none is set, or Qt draws offscreen)\n");
            return 2;
        }
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Demo host of the sales-results report module"));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("database"), QStringLiteral("SQLite database file."), QStringLiteral("file")});
    parser.addOption({QStringLiteral("pg"), QStringLiteral("PostgreSQL connection (libpq conninfo)."),
                      QStringLiteral("conninfo")});
    parser.addOption({QStringLiteral("language"), QStringLiteral("1 Portuguese, 2 Spanish, 3 English."),
                      QStringLiteral("n"), QStringLiteral("1")});
    parser.addOption({QStringLiteral("company"), QStringLiteral("Current company."), QStringLiteral("n"),
                      QStringLiteral("1")});
    parser.addOption({QStringLiteral("module"), QStringLiteral("Path of the report module."), QStringLiteral("path"),
                      QStringLiteral(DRV_MODULE_PATH)});
    parser.addOption({QStringLiteral("open-form"), QStringLiteral("Open the report form (modal).")});
    parser.process(app);

    QStringList settings;
    if (parser.isSet(QStringLiteral("database"))) {
        // SQLite would create a missing file and leave an empty database
        // behind; the host only ever opens one that exists.
        const QString file = parser.value(QStringLiteral("database"));
        if (!QFileInfo(file).isFile()) {
            std::fprintf(stderr, "drv-demo-host: --database: no database file '%s' (create one with drv-hostdb demo)\n",
                         qPrintable(file));
            return 2;
        }
        settings << QStringLiteral("DRIVER=SQLITE") << QStringLiteral("DATABASE=") + file;
    }
    else if (parser.isSet(QStringLiteral("pg")))
        settings << QStringLiteral("DRIVER=POSTGRES") << QStringLiteral("CONNINFO=") + parser.value(QStringLiteral("pg"));
    else {
        std::fprintf(stderr, "drv-demo-host: give --database FILE or --pg CONNINFO\n");
        return 2;
    }
    bool ok = false;
    const int language = parser.value(QStringLiteral("language")).toInt(&ok);
    if (!ok) {
        std::fprintf(stderr, "drv-demo-host: --language takes a number\n");
        return 2;
    }
    const int company = parser.value(QStringLiteral("company")).toInt(&ok);
    if (!ok) {
        std::fprintf(stderr, "drv-demo-host: --company takes a number\n");
        return 2;
    }

    try {
        hostdb::registerConnectionSetup();
        std::unique_ptr<db::Handle> handle = db::Handle::open(settings);
        db::Connection host(QStringLiteral("Host"));
        host.setHandle(handle.get());
        {
            db::Query q(QStringLiteral("Host"));
            writeSessionRows(q, settings, language, company);
        }

        demo::ReportModule module(parser.value(QStringLiteral("module")));
        if (module.dbSync(nullptr, handle.get(), nullptr) != 0)
            return 1;
        printSummary(QStringLiteral("Host"));
        if (parser.isSet(QStringLiteral("open-form")) && module.openForm(nullptr, true) != 0)
            return 1;
        if (module.libExit() != 0)
            return 1;
        host.setHandle(nullptr);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "drv-demo-host: %s\n", e.what());
        return 1;
    }
    return 0;
}
