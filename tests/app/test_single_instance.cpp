// The lock "Kelvora3Mutex": one holder per user folder, a second start knocks
// and ends, the holder raises its window, and an explicit release lets the
// restarted program take the lock.

#include "ShellFixture.h"

#include "startup/SingleInstance.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestSingleInstance : public QObject {
    Q_OBJECT

private slots:
    void secondStartKnocksAndEnds();
    void releaseLetsTheNextInstanceIn();
    void staleLockOfAnEndedProcessIsTakenOver();
    void knockRaisesTheMainWindow();
};

void TestSingleInstance::secondStartKnocksAndEnds()
{
    QTemporaryDir folder;
    SingleInstance first(folder.path());
    SingleInstance second(folder.path());
    QSignalSpy knocks(&first, &SingleInstance::raiseRequested);

    QVERIFY(first.acquire());
    QVERIFY(!second.acquire());
    QVERIFY(!second.isHeld());
    QTRY_COMPARE(knocks.size(), 1);
    QVERIFY(first.isHeld());
    QVERIFY(QFileInfo(first.lockFilePath()).fileName() == QStringLiteral("Kelvora3Mutex.lock"));
}

void TestSingleInstance::releaseLetsTheNextInstanceIn()
{
    QTemporaryDir folder;
    SingleInstance first(folder.path());
    SingleInstance second(folder.path());
    QVERIFY(first.acquire());
    first.release();
    QVERIFY(!first.isHeld());
    QVERIFY(second.acquire());
    QVERIFY(!first.acquire());
}

void TestSingleInstance::staleLockOfAnEndedProcessIsTakenOver()
{
    QTemporaryDir folder;
    {
        // What a crashed instance leaves: a lock file naming a process that is gone.
        QFile lock(QDir(folder.path()).filePath(QStringLiteral("Kelvora3Mutex.lock")));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write("999999\nKelvorav3\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    }
    SingleInstance next(folder.path());
    QVERIFY(next.acquire());
}

void TestSingleInstance::knockRaisesTheMainWindow()
{
    ShellFixture fixture;
    QCOMPARE(fixture.start(), SplashSequence::Outcome::Switched);
    QTemporaryDir folder;
    SingleInstance running(folder.path());
    QVERIFY(running.acquire());
    fixture.shell->listenForSecondStarts(running);

    SingleInstance secondStart(folder.path());
    QVERIFY(!secondStart.acquire());
    QTRY_COMPARE(fixture.scripted.desktop.raised, 1);
    QVERIFY(fixture.scripted.dialogs.shown.isEmpty());
}

QTEST_MAIN(TestSingleInstance)
#include "test_single_instance.moc"
