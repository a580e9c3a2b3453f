// A program of the desktop that the forms start to show a file: the
// desktop's default program for the file's type (xdg-open) or LibreOffice.
// It stands in for the automation references of office suites: the form
// hands the program a file and the program shows it on its own, detached,
// outliving the form.
//
// Every start goes through one launcher.  Without a responder the real
// program is started; with one (tests) the responder receives the program
// and its arguments and answers whether it started, so that no test ever
// opens a window of another program.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace ui {

class DesktopProgram {
public:
    using Launcher = std::function<bool(const QString &program, const QStringList &arguments)>;

    // program: a name looked up on the PATH, or a path.
    explicit DesktopProgram(QString program) : program_(std::move(program)) {}

    QString program() const { return program_; }

    // Starts the program with the arguments; false when it is not installed
    // or could not be started.
    bool start(const QStringList &arguments);
    // Whether the last start succeeded, and its arguments.
    bool started() const { return started_; }
    QStringList arguments() const { return arguments_; }

    static void setLauncher(Launcher launcher);
    static void clearLauncher();

private:
    QString program_;
    bool started_ = false;
    QStringList arguments_;
};

}  // namespace ui
