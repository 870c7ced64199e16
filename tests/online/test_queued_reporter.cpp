/*
 * Checks that QueuedReporter carries out what worker threads report only in the thread that
 * processes its events, and in the order it was reported. A World joins a LogBook and scripted
 * boxes into one Timeline, each entry recorded together with the thread it ran on. The first test
 * expects nothing to happen before events are processed. The second opens a box whose event loop
 * lets later reports arrive, and expects them held back until the box is closed. The third
 * destroys the reporter while a worker is still posting, and expects only a gapless prefix of the
 * lines to have been carried out.
 */
#include "log/QueuedReporter.h"
#include "support/ScriptedServices.h"

#include <QSemaphore>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <functional>
#include <memory>
#include <utility>

namespace {

// Boxes and log lines in one timeline, with the thread each was carried out on.
struct Timeline {
    QStringList entries;
    QList<QThread*> threads;

    void add(const QString& entry)
    {
        entries << entry;
        threads << QThread::currentThread();
    }
};

// A box runs whatever the test asks while it is open; Qt's boxes run an
// event loop there.
class TimelineDialogs final : public Dialogs {
public:
    // Holds a reference, so the timeline must outlive these dialogs; World declares it first for
    // that reason.
    explicit TimelineDialogs(Timeline& timeline) : timeline_(timeline) {}
    // Runs while the next box is open, standing in for the event loop a real box would run.
    std::function<void()> whileOpen;

    void information(const QString& text) override { show(QStringLiteral("information: ") + text); }
    void error(const QString& text) override { show(QStringLiteral("error: ") + text); }
    void messageBox(const QString& title, const QString& text, Icon icon) override
    {
        show(QStringLiteral("box %1 (icon %2): %3").arg(title).arg(int(icon)).arg(text));
    }
    bool askYesNo(const QString&, const QString& text, Icon, bool) override
    {
        show(QStringLiteral("question: ") + text);
        // Questions are recorded like other boxes and always answered no.
        return false;
    }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> askText(const QString&, const QString&) override { return std::nullopt; }

private:
    void show(const QString& entry)
    {
        timeline_.add(entry);
        if (whileOpen)
            std::exchange(whileOpen, nullptr)();
        // Every box adds an opening entry followed by "closed", which lets the tests see what
        // happened while it was open.
        timeline_.add(QStringLiteral("closed"));
    }

    Timeline& timeline_;
};

QString colourName(LogColour colour)
{
    switch (colour) {
    case LogColour::Green: return QStringLiteral("green");
    case LogColour::Red: return QStringLiteral("red");
    case LogColour::Yellow: return QStringLiteral("yellow");
    case LogColour::Black: break;
    }
    return QStringLiteral("black");
}

struct World {
    Timeline timeline;
    FixedClock clock;
    LogBook logBook{clock};
    TimelineDialogs dialogs{timeline};

    World()
    {
        // Keeps only the part after the first "] : ", so entries hold the colour and the bare
        // text, e.g. "green: Downloade Cover...".
        QObject::connect(&logBook, &LogBook::lineAppended, &logBook, [this](const LogBook::Line& line) {
            timeline.add(colourName(line.colour) + QStringLiteral(": ") + line.text.section(QStringLiteral("] : "), 1));
        });
    }
};

void onWorker(const std::function<void()>& work)
{
    // Blocks until the work finishes, or fails after 30 seconds; no events are processed
    // meanwhile.
    const std::unique_ptr<QThread> worker(QThread::create(work));
    worker->start();
    QVERIFY(worker->wait(30000));
}

} // namespace

class TestQueuedReporter : public QObject {
    Q_OBJECT

private slots:
    void reportsAreCarriedOutInTheUserInterfaceThreadInTheirOrder()
    {
        World world;
        QueuedReporter reporter(world.logBook, world.dialogs);
        reporter.setBringToFront([&world] { world.timeline.add(QStringLiteral("window to the front")); });
        onWorker([report = reporter.sender()] {
            report.bringToFront();
            report.AppendLogLine(QStringLiteral("Downloade Cover..."), LogColour::Green);
            report.error(QStringLiteral("Fehler bei der Erstellung des Streams"));
            report.AppendLogLine(QStringLiteral("keine Links"), LogColour::Red);
            report.information(QStringLiteral("fertig"));
            report.messageBox(QStringLiteral("Artikel lesen..."), QStringLiteral("Text"), Dialogs::Icon::Warning);
            report.AppendLogLine(QStringLiteral("weiter"), LogColour::Yellow);
        });
        // The worker has already finished here, so an empty timeline shows that posting alone
        // carries nothing out.
        QVERIFY2(world.timeline.entries.isEmpty(), "nothing is carried out on the worker");

        // A single pass runs every queued report, with each box closing before the next report
        // starts.
        QCoreApplication::processEvents();
        const QStringList expected = {
            QStringLiteral("window to the front"),
            QStringLiteral("green: Downloade Cover..."),
            QStringLiteral("error: Fehler bei der Erstellung des Streams"),
            QStringLiteral("closed"),
            QStringLiteral("red: keine Links"),
            QStringLiteral("information: fertig"),
            QStringLiteral("closed"),
            QStringLiteral("box Artikel lesen... (icon %1): Text").arg(int(Dialogs::Icon::Warning)),
            QStringLiteral("closed"),
            QStringLiteral("yellow: weiter"),
        };
        QCOMPARE(world.timeline.entries, expected);
        for (QThread* thread : std::as_const(world.timeline.threads))
            QCOMPARE(thread, QThread::currentThread());
    }

    // What a worker reports while a box is open waits until the box is
    // closed: boxes never stack up over each other, and the log goes on in
    // the order the worker wrote it.
    void aBoxHoldsBackTheReportsAfterIt()
    {
        World world;
        QueuedReporter reporter(world.logBook, world.dialogs);
        QSemaphore firstBoxOpen, workerDone;
        // Inside the first box: lets the worker go on, then pumps events until it has posted
        // everything, so the later reports arrive while this box is still open.
        world.dialogs.whileOpen = [&] {
            firstBoxOpen.release();
            while (!workerDone.tryAcquire(1, 10))
                QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        };
        const std::unique_ptr<QThread> worker(QThread::create([&, report = reporter.sender()] {
            report.error(QStringLiteral("erste"));
            firstBoxOpen.acquire();
            report.AppendLogLine(QStringLiteral("nach der ersten"), LogColour::Red);
            report.error(QStringLiteral("zweite"));
            report.AppendLogLine(QStringLiteral("zuletzt"), LogColour::Red);
            workerDone.release();
        }));
        worker->start();
        // Events have to be pumped while waiting, because the worker blocks on firstBoxOpen until
        // the first error box is opened in this thread.
        while (!worker->wait(10))
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();

        const QStringList expected = {
            QStringLiteral("error: erste"),  QStringLiteral("closed"), QStringLiteral("red: nach der ersten"),
            QStringLiteral("error: zweite"), QStringLiteral("closed"), QStringLiteral("red: zuletzt"),
        };
        QCOMPARE(world.timeline.entries, expected);
    }

    // A worker may still be reporting when the reporter goes: what was carried
    // out stays in order, what was queued or comes later is dropped.
    void aWorkerMayOutliveTheReporter()
    {
        World world;
        auto reporter = std::make_unique<QueuedReporter>(world.logBook, world.dialogs);
        std::atomic_bool stop = false;
        QSemaphore posted;
        // Posts numbered yellow lines until stopped; posted counts each one so the test can tell
        // how many exist.
        const std::unique_ptr<QThread> worker(QThread::create([&stop, &posted, report = reporter->sender()] {
            for (int i = 0; !stop; ++i) {
                report.AppendLogLine(QString::number(i), LogColour::Yellow);
                posted.release();
            }
        }));
        worker->start();
        // At least 50 lines are queued before the only pass that carries anything out, hence the
        // size check below.
        posted.acquire(50);
        QCoreApplication::processEvents();
        // At least 50 more lines queue up that no event pass reaches before the reporter is
        // destroyed, and 50 more are posted after it is gone.
        posted.acquire(50);
        reporter.reset();
        posted.acquire(50);
        stop = true;
        QVERIFY(worker->wait(30000));

        const QStringList carriedOut = world.timeline.entries;
        // A further pass must change nothing: lines left queued or posted later are dropped, not
        // carried out late.
        QCoreApplication::processEvents();
        QCOMPARE(world.timeline.entries, carriedOut);
        QVERIFY(carriedOut.size() >= 50);
        // Line i must be number i, so the lines carried out are a gapless prefix, in order.
        for (qsizetype i = 0; i < carriedOut.size(); ++i)
            QCOMPARE(carriedOut[i], QStringLiteral("yellow: %1").arg(i));
    }
};

QTEST_MAIN(TestQueuedReporter)
#include "test_queued_reporter.moc"
