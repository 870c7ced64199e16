#pragma once

#include <QStringList>

#include <functional>

// The ends of the program that bypass the main window's close: a termination
// signal, the display server lost under the program (Qt then ends the
// process by exit()), a fatal Qt message, an exception that nothing caught.
// Each runs the securing step (the collection backed up and enciphered) once,
// on the user-interface thread, before the process ends; off that thread the
// step is not run, since the database belongs to the user-interface thread
// (the next start then finds the collection plain, says so and opens it).
//
// One object, made in main() once the parts it secures exist; the handlers
// of the C runtime and of Qt reach it through a pointer that lives exactly
// as long as it does.
class AbnormalEnd {
public:
    // `secure` returns what failed, in words; `releaseInstanceLock` lets the
    // next start in at once.
    AbnormalEnd(std::function<QStringList()> secure, std::function<void()> releaseInstanceLock);
    ~AbnormalEnd();
    AbnormalEnd(const AbnormalEnd&) = delete;
    AbnormalEnd& operator=(const AbnormalEnd&) = delete;

    // Qt's message handler (a fatal message, the lost display) and the
    // handler of an exception nothing caught.
    void installHandlers();
    // The hook of exit() called from inside a library. Installed after the
    // first use of the cipher, so that the cipher library's own clean-up at
    // exit runs after it.
    void installExitHook();

    // A termination signal arrived: secure, then end by that very signal, as
    // the sender expects.
    [[noreturn]] void endBySignal(int signalNumber);
    // The display is gone: secure and end with code 1, as Qt would.
    [[noreturn]] void endWithoutDisplay();

    // The securing step, at most once and only on the user-interface thread.
    void secure(const char* cause);

private:
    [[noreturn]] static void endNow(int exitCode);

    std::function<QStringList()> secure_;
    std::function<void()> releaseInstanceLock_;
    bool secured_ = false;
};
