// Application: the QApplication check, the owner window and the routing of
// escaped exceptions.
#include "platform/ui/Application.h"

#include "platform/ui/MessageDialogs.h"

#include <QApplication>
#include <QFont>

namespace ui {

namespace {
// A QApplication of our own needs argc/argv that outlive it.
int ownArgc = 1;
char ownArgv0[] = "drv";
char *ownArgv[] = {ownArgv0, nullptr};
}  // namespace

Application &Application::instance()
{
    // Never destroyed: forms may still be deleted by Qt after static
    // destruction would have run.
    static Application *app = new Application();
    return *app;
}

Application::Application()
{
    if (!QApplication::instance())
        ownApp_ = std::make_unique<QApplication>(ownArgc, ownArgv);
    // The library's forms come and go; the host decides when its loop ends.
    QApplication::setQuitOnLastWindowClosed(false);
    // The forms name the Windows dialog font; Liberation Sans has close
    // enough metrics that captions sized for it fit.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}

void Application::createHandle()
{
    if (owner_)
        return;
    owner_ = new QWidget(nullptr, Qt::Window);
    owner_->setObjectName(QStringLiteral("ApplicationOwner"));
    owner_->setAttribute(Qt::WA_DontShowOnScreen);
}

QWidget *Application::ownerWindow()
{
    createHandle();
    return owner_;
}

void Application::processMessages() { QApplication::processEvents(); }

void Application::setExceptionHandler(ExceptionHandler handler) { handler_ = std::move(handler); }

void Application::clearExceptionHandler() { handler_ = nullptr; }

void Application::handleException(QObject *sender, const std::exception &error)
{
    if (!handler_) {
        showPlatformError(QString::fromUtf8(error.what()));
        return;
    }
    // A copy: the handler may replace itself (or be cleared) while it runs.
    ExceptionHandler handler = handler_;
    try {
        handler(sender, error);
    } catch (const Abort &) {
    } catch (...) {
        showPlatformError(QString::fromUtf8(error.what()));
    }
}

void Application::handleNonException()
{
    showPlatformError(QStringLiteral("Exceção de tipo desconhecido"));
}

void Application::destroyOwnedObjects() { delete owner_.data(); }

}  // namespace ui
