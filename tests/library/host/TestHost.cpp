// A host program for the lifetime tests: it plays the ERP application as a
// real one would, with its own QApplication (unless told "noapp") and
// database connection, loads the built report module with dlopen and calls
// its entry points in the order given on the command line.  Each call's result goes to standard
// output, one line each, so that a test can compare the whole exchange.
//
//   drv_test_host MODULE STEPS SETTING...
//
// STEPS is a comma-separated list of:
//   noapp     (first only) the host makes no QApplication of its own, as a
//             host built on another toolkit: the library makes one
//   sync      write the session rows (LANGUAGE=3) and call DBSync
//   modal     Ex_F_RDemonstrativoResultadoVendaFaturamento(modal)
//   modeless  the same, modeless
//   libexit   LibExit
//   unload    dlclose, then say whether the module stayed resident
//   load      dlopen again and look the entry points up
//   windows   the number of report windows on screen
// SETTINGs are the name=value lines of the database connection.  A modal
// window that appears during a call is reported ("modal NAME: TEXT") and
// closed, as a user would.  Report forms are watched, so that their freeing
// is reported ("freed NAME") wherever it happens, also during the
// destruction of the QApplication when main returns.
#include "demo/ReportModule.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWidget>

#include <dlfcn.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <set>

namespace {

const char *const kReportForm = "F_RDemonstrativoResultadoVendaFaturamento";

void say(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// Loads the module, saying why when it cannot.
bool load(std::optional<demo::ReportModule> &module, const char *path)
{
    try {
        module.emplace(QString::fromLocal8Bit(path));
        return true;
    } catch (const std::exception &e) {
        say(QString::fromLocal8Bit(e.what()));
        return false;
    }
}

void writeSessionRows()
{
    db::Query q(QStringLiteral("Host"));
    q.setSqlText(QStringLiteral("select insere_vorda_session('*BDE*LANGUAGE', '3', 1) from dual"));
    q.execSQL();
}

// Report windows on screen, watched for their freeing as they are found.
int reportWindows()
{
    int count = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(kReportForm) && w->isVisible())
            ++count;
    return count;
}

void watchReportForms()
{
    static std::set<QObject *> watched;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() != QLatin1String(kReportForm) || watched.count(w))
            continue;
        watched.insert(w);
        QObject::connect(w, &QObject::destroyed, [](QObject *gone) {
            watched.erase(gone);
            say(QStringLiteral("freed ") + QLatin1String(kReportForm));
        });
    }
}

// Answers modal windows as a user would: reads them, then closes them.
void answerModalWindows()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    watchReportForms();
    QString text;
    if (auto *memo = modal->findChild<QPlainTextEdit *>(QStringLiteral("Memo1")))
        text = QStringLiteral(": ") + memo->toPlainText();
    say(QStringLiteral("modal ") + modal->objectName() + text);
    modal->close();
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: drv_test_host MODULE STEPS SETTING...\n");
        return 2;
    }
    const QStringList steps = QString::fromLocal8Bit(argv[2]).split(QLatin1Char(','));
    std::optional<QApplication> app;
    if (steps.value(0) != QLatin1String("noapp"))
        app.emplace(argc, argv);
    QStringList settings;
    for (int i = 3; i < argc; ++i)
        settings << QString::fromLocal8Bit(argv[i]);
    std::unique_ptr<db::Handle> handle = db::Handle::open(settings);
    db::Connection host(QStringLiteral("Host"));
    host.setHandle(handle.get());

    std::optional<demo::ReportModule> module;
    if (!load(module, argv[1]))
        return 1;
    // Without a QApplication of the host's, the library's exists from here.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, &answerModalWindows);
    closer.start(20);

    for (const QString &step : steps) {
        if (step == QLatin1String("noapp")) {
            continue;
        } else if (step == QLatin1String("sync")) {
            writeSessionRows();
            say(QStringLiteral("DBSync %1").arg(module->dbSync(nullptr, handle.get(), nullptr)));
        } else if (step == QLatin1String("modal") || step == QLatin1String("modeless")) {
            const int rc = module->openForm(nullptr, step == QLatin1String("modal"));
            watchReportForms();
            say(QStringLiteral("Ex_F %1 %2").arg(step).arg(rc));
        } else if (step == QLatin1String("libexit")) {
            say(QStringLiteral("LibExit %1").arg(module->libExit()));
        } else if (step == QLatin1String("unload")) {
            const int rc = module ? module->close() : -1;
            module.reset();
            void *still = dlopen(argv[1], RTLD_NOW | RTLD_NOLOAD);
            say(QStringLiteral("dlclose %1 %2").arg(rc).arg(still ? "resident" : "unloaded"));
            if (still)
                dlclose(still);
        } else if (step == QLatin1String("load")) {
            if (!load(module, argv[1]))
                return 1;
            say(QStringLiteral("dlopen"));
        } else if (step == QLatin1String("windows")) {
            QApplication::processEvents();
            say(QStringLiteral("windows %1").arg(reportWindows()));
        } else {
            std::fprintf(stderr, "unknown step %s\n", qPrintable(step));
            return 2;
        }
    }
    host.setHandle(nullptr);
    say(QStringLiteral("exit"));
    return 0;
}
