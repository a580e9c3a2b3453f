// drv-batch: the sales-results report without a window.  With --report it
// runs the report as the form does (the same checks, list table, layouts)
// and writes the chosen option's report as PDF; with --dataset it writes one
// data set's rows as CSV (or, with --format xlsx, as a workbook), after the
// same checks and list filters.  The report run's messages go to standard
// error; a refusal ends the command with exit code 3.
#include "tools/batch/BatchCommand.h"

#include "platform/ui/Display.h"

#include <QApplication>
#include <QFile>

#include <unistd.h>

#include <cstdio>

int main(int argc, char *argv[])
{
    // The layouts measure text with the platform's fonts, which need a GUI
    // application; without --preview no window is ever shown, so no display
    // is needed either.
    bool preview = false;
    for (int i = 1; i < argc; ++i)
        preview = preview || QByteArray(argv[i]) == "--preview";
    if (!preview && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (preview && !ui::displayAvailable()) {
        std::fprintf(stderr, "drv-batch: --preview needs a display (none is set, or Qt draws offscreen); "
                             "write a PDF with --saida instead\n");
        return 2;
    }
    QApplication app(argc, argv);
    // Standard output left closed by the caller stays unopened here: the
    // command says so when it has rows to write there.
    QFile out;
    (void)out.open(STDOUT_FILENO, QIODevice::WriteOnly);
    QFile err;
    if (!err.open(STDERR_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered))
        return 1;
    const int code = batch::runCommand(QCoreApplication::arguments(), out, err);
    // Whatever the command left in the buffer (the help text) goes out
    // before the process ends.
    out.flush();
    return code;
}
