// The guard every handler of the main window runs through, on its own: what
// a wait delivers, what is put off until the handler has ended, and the
// close that comes during a handler.

#include "mainwindow/HandlerGuard.h"
#include "mainwindow/WaitControls.h"
#include "support/ScriptedServices.h"
#include "util/ProgramError.h"

#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// Runs `inside` from an event loop of its own, as a request's wait delivers input.
void insideAWait(const std::function<void()>& inside)
{
    QEventLoop wait;
    QTimer::singleShot(0, &wait, [&] {
        inside();
        wait.quit();
    });
    wait.exec();
}

} // namespace

class TestHandlerGuard : public QObject {
    Q_OBJECT

private slots:
    void anOperationFromInsideAWaitIsNotStarted();
    void putOffWorkRunsAfterTheHandlerOncePerKey();
    void aCloseDuringAHandlerRunsOnceItHasEnded();
    void theControlsAreOffFromTheFirstWaitToTheHandlersEnd();
    void aFailureReachesTheGeneralErrorDialog();
};

void TestHandlerGuard::anOperationFromInsideAWaitIsNotStarted()
{
    ScriptedDialogs dialogs;
    HandlerGuard guard(dialogs);
    QStringList ran;
    guard.operation([&] {
        // Set off by the handler itself: runs.
        QVERIFY(guard.operation([&] { ran << QStringLiteral("called by the handler"); }));
        insideAWait([&] {
            QVERIFY(!guard.operation([&] { ran << QStringLiteral("a click during the wait"); }));
            QVERIFY(guard.step([&] { ran << QStringLiteral("the cancel during the wait"); }));
        });
    });
    QCOMPARE(ran, (QStringList{QStringLiteral("called by the handler"), QStringLiteral("the cancel during the wait")}));
    QVERIFY(guard.operation([&] { ran << QStringLiteral("afterwards"); }));
    QCOMPARE(ran.last(), QStringLiteral("afterwards"));
}

void TestHandlerGuard::putOffWorkRunsAfterTheHandlerOncePerKey()
{
    ScriptedDialogs dialogs;
    HandlerGuard guard(dialogs);
    QStringList ran;
    guard.operation([&] {
        insideAWait([&] {
            guard.whenFree(QStringLiteral("check"), [&] { ran << QStringLiteral("check 1"); });
            guard.whenFree([&] { ran << QStringLiteral("box"); });
            guard.whenFree(QStringLiteral("check"), [&] { ran << QStringLiteral("check 2"); });
            guard.whenFree(QStringLiteral("offer"), [&] { ran << QStringLiteral("offer"); });
        });
        QVERIFY(ran.isEmpty());
        ran << QStringLiteral("handler ends");
    });
    QCOMPARE(ran, (QStringList{QStringLiteral("handler ends"), QStringLiteral("check 2"), QStringLiteral("box"),
                               QStringLiteral("offer")}));
    // Free: at once.
    guard.whenFree(QStringLiteral("check"), [&] { ran << QStringLiteral("check 3"); });
    QCOMPARE(ran.last(), QStringLiteral("check 3"));
}

void TestHandlerGuard::aCloseDuringAHandlerRunsOnceItHasEnded()
{
    ScriptedDialogs dialogs;
    HandlerGuard guard(dialogs);
    QStringList ran;
    QVERIFY(!guard.putOffClose([&] { ran << QStringLiteral("close"); }));
    guard.operation([&] {
        insideAWait([&] {
            guard.whenFree([&] { ran << QStringLiteral("put off"); });
            QVERIFY(guard.putOffClose([&] {
                guard.closing();
                ran << QStringLiteral("close");
            }));
        });
        ran << QStringLiteral("handler ends");
    });
    // What was put off is dropped with the close, and nothing starts after it.
    QCOMPARE(ran, (QStringList{QStringLiteral("handler ends"), QStringLiteral("close")}));
    QVERIFY(!guard.operation([&] { ran << QStringLiteral("after the close"); }));
    guard.whenFree([&] { ran << QStringLiteral("after the close"); });
    QCOMPARE(ran.size(), 2);
}

void TestHandlerGuard::theControlsAreOffFromTheFirstWaitToTheHandlersEnd()
{
    ScriptedDialogs dialogs;
    HandlerGuard guard(dialogs);
    QPushButton add, search;
    search.setEnabled(false);
    WaitControls controls({&add, &search});
    guard.setWaitControls(&controls);
    guard.operation([&] {
        QVERIFY(add.isEnabled()); // nothing can reach it before the first wait
        guard.waitStarted();
        guard.waitEnded();
        QVERIFY2(!add.isEnabled(), "off between two requests of the handler");
        guard.waitStarted();
        guard.waitEnded();
    });
    QVERIFY(add.isEnabled());
    QVERIFY2(!search.isEnabled(), "what was off before stays off");
    // A wait outside any handler: off for the wait only.
    guard.waitStarted();
    QVERIFY(!add.isEnabled());
    guard.waitEnded();
    QVERIFY(add.isEnabled());
}

void TestHandlerGuard::aFailureReachesTheGeneralErrorDialog()
{
    ScriptedDialogs dialogs;
    HandlerGuard guard(dialogs);
    QStringList ran;
    QVERIFY(!guard.operation([] { throw ProgramError(QStringLiteral("kaputt")); }));
    QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("kaputt")});
    // The guard is free again.
    QVERIFY(guard.operation([&] { ran << QStringLiteral("next"); }));
    QCOMPARE(ran, QStringList{QStringLiteral("next")});
}

QTEST_MAIN(TestHandlerGuard)
#include "test_handler_guard.moc"
