// The library's application object.  It makes sure a QApplication exists
// (creating one only when the host has none, and never running or quitting
// the host's event loop), owns the long-lived dialogs and forms through a
// hidden owner window, processes pending events, and is the one place where
// exceptions escaping event handlers end.
//
// Every event handler of the library's forms runs inside guard(): an
// exception leaving the handler goes to the installed exception handler, a
// silent ui::Abort is dropped, and nothing ever propagates into Qt's event
// loop.  Without a handler the platform's own error box shows the message.
#pragma once

#include "platform/ui/Abort.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <utility>

class QApplication;

namespace ui {

class Application {
public:
    using ExceptionHandler = std::function<void(QObject *sender, const std::exception &error)>;

    // The one instance; the first call creates the QApplication if the
    // process has none yet.  Closing the last window never quits the loop.
    static Application &instance();

    // Creates the hidden top-level window that owns the library's forms
    // (idempotent).  ownerWindow() creates it on first use as well.
    void createHandle();
    QWidget *ownerWindow();
    bool handleAllocated() const { return !owner_.isNull(); }

    // Runs the events waiting in the queue, then returns.
    void processMessages();

    void setExceptionHandler(ExceptionHandler handler);
    void clearExceptionHandler();
    bool hasExceptionHandler() const { return static_cast<bool>(handler_); }

    // Routes an exception that escaped a handler: the installed handler, or
    // the platform's error box.  Should the handler itself fail, the
    // platform's box shows the original text, so the user is never left
    // without a message.
    void handleException(QObject *sender, const std::exception &error);

    // Runs f, ending every exception here (see the file comment).
    template <typename F>
    static void guard(QObject *sender, F &&f)
    {
        try {
            std::forward<F>(f)();
        } catch (const Abort &) {
            // Silent abort: the handler has said what it had to say.
        } catch (const std::exception &e) {
            instance().handleException(sender, e);
        } catch (...) {
            instance().handleNonException();
        }
    }

    // Deletes the owner window and with it every form it still owns.
    void destroyOwnedObjects();

private:
    Application();
    void handleNonException();

    std::unique_ptr<QApplication> ownApp_;
    QPointer<QWidget> owner_;
    ExceptionHandler handler_;
};

// Connects a signal to f run under Application::guard, with the signal's
// sender passed to the exception handler.
template <typename Sender, typename Signal, typename F>
QMetaObject::Connection connectGuarded(Sender *sender, Signal signal, QObject *context, F f)
{
    return QObject::connect(sender, signal, context, [sender, f]() { Application::guard(sender, f); });
}

}  // namespace ui
