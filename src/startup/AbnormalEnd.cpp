/*
 * Chains the program into Qt's message handler, the C++ terminate handler and an exit() hook, all
 * of which reach the one live AbnormalEnd through a file-wide pointer. Each path calls secure(),
 * which runs the securing callback at most once and only on the user-interface thread, prints its
 * failures to stderr and releases the instance lock. The signal and lost-display paths then end
 * the process at once with _Exit so that nothing else of the program runs afterwards. The
 * destructor clears the pointer and puts back the handlers that were there before.
 */
#include "startup/AbnormalEnd.h"

#include <QCoreApplication>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

AbnormalEnd* active = nullptr;
QtMessageHandler previousMessageHandler = nullptr;
std::terminate_handler previousTerminate = nullptr;
bool exitHookRegistered = false;

// Qt's xcb platform writes this, then calls exit(1).
constexpr char LostDisplay[] = "The X11 connection broke";

bool onUserInterfaceThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The earlier handler, or stderr, still gets every message, so installing this handler hides
    // no output.
    if (previousMessageHandler)
        previousMessageHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
    if (!active)
        return;
    if (type == QtFatalMsg)
        active->secure("a fatal error"); // Qt aborts when this returns
    else if (message.startsWith(QLatin1String(LostDisplay)) && onUserInterfaceThread())
        active->endWithoutDisplay();
}

void onTerminate()
{
    // Once the securing step has run, the earlier terminate handler still gets its turn; abort
    // ends the process should that handler return.
    if (active)
        active->secure("an exception that nothing caught");
    if (previousTerminate)
        previousTerminate();
    std::abort();
}

void onExit()
{
    // atexit cannot be undone, so the hook stays registered after the object is gone and does
    // nothing once the pointer is null.
    if (active)
        active->secure("exit() called from inside a library");
}

} // namespace

AbnormalEnd::AbnormalEnd(std::function<QStringList()> secure, std::function<void()> releaseInstanceLock)
    : secure_(std::move(secure)), releaseInstanceLock_(std::move(releaseInstanceLock))
{
    active = this;
}

AbnormalEnd::~AbnormalEnd()
{
    // From here on the parts it secured are going away with main().
    active = nullptr;
    // Only handlers this object installed are put back, and the saved pointers are cleared so that
    // a later object can install again.
    if (previousMessageHandler) {
        qInstallMessageHandler(previousMessageHandler);
        previousMessageHandler = nullptr;
    }
    if (previousTerminate) {
        std::set_terminate(previousTerminate);
        previousTerminate = nullptr;
    }
}

void AbnormalEnd::installHandlers()
{
    if (!previousMessageHandler)
        previousMessageHandler = qInstallMessageHandler(onMessage);
    if (!previousTerminate)
        previousTerminate = std::set_terminate(onTerminate);
}

void AbnormalEnd::installExitHook()
{
    if (!exitHookRegistered)
        exitHookRegistered = std::atexit(onExit) == 0;
}

void AbnormalEnd::secure(const char* cause)
{
    if (secured_ || !onUserInterfaceThread())
        return;
    // The flag is set before the callback runs, so an exit() or a fatal message raised from inside
    // the securing step returns here at once instead of securing twice.
    secured_ = true;
    std::fprintf(stderr, "Kelvorav3 ends because of %s; the collection is enciphered first.\n", cause);
    QStringList failures;
    // An exception from the securing step becomes one more failure line instead of a second
    // termination.
    try {
        failures = secure_();
    } catch (const std::exception& error) {
        failures << QString::fromLocal8Bit(error.what());
    } catch (...) {
        failures << QStringLiteral("an unknown failure");
    }
    for (const QString& failure : failures)
        std::fprintf(stderr, "Kelvorav3: %s\n", qPrintable(failure));
    if (releaseInstanceLock_)
        releaseInstanceLock_();
}

void AbnormalEnd::endBySignal(int signalNumber)
{
    secure(signalNumber == SIGTERM  ? "SIGTERM"
           : signalNumber == SIGHUP ? "SIGHUP"
           : signalNumber == SIGINT ? "SIGINT"
                                    : "a signal");
    std::fflush(nullptr);
    // With the default action restored, raising the signal ends the process by that signal; should
    // it return, the exit code follows the shell's convention, 128 plus the number, so SIGTERM,
    // 15, gives 143.
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
    endNow(128 + signalNumber);
}

void AbnormalEnd::endWithoutDisplay()
{
    secure("the lost display");
    endNow(1);
}

void AbnormalEnd::endNow(int exitCode)
{
    // Nothing of the program may run after the securing: no destructor, no
    // handler that would reopen the database it enciphered.
    std::fflush(nullptr);
    std::_Exit(exitCode);
}
