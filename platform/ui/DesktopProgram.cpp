// Starting a desktop program, detached, through the one launcher; see
// DesktopProgram.h.
#include "platform/ui/DesktopProgram.h"

#include <QProcess>
#include <QStandardPaths>

namespace ui {

namespace {
DesktopProgram::Launcher &launcherSlot()
{
    static DesktopProgram::Launcher l;
    return l;
}

bool startDetached(const QString &program, const QStringList &arguments)
{
    const QString path = program.contains(QLatin1Char('/')) ? program : QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return false;
    return QProcess::startDetached(path, arguments);
}
}  // namespace

bool DesktopProgram::start(const QStringList &arguments)
{
    // A copy, so a responder may replace itself while answering.
    const Launcher launcher = launcherSlot();
    started_ = launcher ? launcher(program_, arguments) : startDetached(program_, arguments);
    arguments_ = started_ ? arguments : QStringList();
    return started_;
}

void DesktopProgram::setLauncher(Launcher launcher) { launcherSlot() = std::move(launcher); }

void DesktopProgram::clearLauncher() { launcherSlot() = nullptr; }

}  // namespace ui
