/*
 * Drives GatewayRetryPolicy directly with status codes, without any network: each onStatus(code,
 * request) returns a GatewayStep saying whether to read, end, retry or give up, together with the
 * texts and retry figures to show. The policy keeps one retry counter and one mirror index across
 * calls, so the tests feed codes in sequence and read retryCount() and mirrorIndex() between them.
 * runUntilStop feeds one code until the step is no longer Retry and notes the counter at each
 * mirror change. Together the rows pin down the thresholds: a change when the counter stands at 5,
 * 10, 15 or 20 during an answer, and giving up once it stands at 22 or more.
 */
#include "lookup/ofdb/GatewayRetryPolicy.h"

#include <QtTest>

using Next = GatewayStep::Next;

// Both types travel through QFETCH as columns, which needs them registered with QMetaType.
Q_DECLARE_METATYPE(GatewayRequest)
Q_DECLARE_METATYPE(GatewayStep::Next)

namespace {

// Six mirrors, one more than the five a single run of code 9 uses, so the stop at the last mirror
// is reached only by carrying the index across runs.
const QStringList Mirrors{"http://m0", "http://m1", "http://m2", "http://m3", "http://m4", "http://m5"};

// The answers of one request until it stops retrying.
struct Run {
    // Counts every answer fed, including the final one that is not Retry.
    int answers = 0;
    QList<int> mirrorChangesAtCount; // the retry count when each change happened
    // The step that ended the loop; the run tests expect it to be GiveUp.
    GatewayStep last;
};

Run runUntilStop(GatewayRetryPolicy& policy, int code, GatewayRequest request)
{
    Run run;
    do {
        // A change is detected by comparing the index before and after each call; mirrorChangeText
        // is not consulted here.
        const int before = policy.mirrorIndex();
        run.last = policy.onStatus(code, request);
        ++run.answers;
        // With code 9 the sixth answer moves to mirror 1 and leaves the counter at 6, so 5 is
        // recorded.
        if (policy.mirrorIndex() != before)
            run.mirrorChangesAtCount << policy.retryCount() - 1; // counted just after the change
    } while (run.last.next == Next::Retry);
    return run;
}

} // namespace

class TestGatewayRetryPolicy : public QObject {
    Q_OBJECT

private slots:
    // Every row of the gateway's status table, on a fresh policy.
    void eachStatusCode_data()
    {
        QTest::addColumn<GatewayRequest>("request");
        QTest::addColumn<int>("code");
        QTest::addColumn<Next>("next");
        QTest::addColumn<QString>("statusText"); // "-": the label stays as it is
        QTest::addColumn<bool>("logged");
        QTest::addColumn<int>("retriesAfterCode");  // -1: LbRetries untouched by the code
        QTest::addColumn<int>("retriesAfterRetry"); // -1: untouched by the retry
        QTest::addColumn<int>("retryCount");

        // The logging flags are separate per request kind because codes 4 and 5 are logged for
        // detail requests only.
        struct Row {
            int code;
            Next next;
            const char* text;
            bool loggedInSearch;
            bool loggedInDetail;
        };
        const Row rows[] = {
            {0, Next::Read, "Mirror Status : 0 (OK)", false, false},
            {1, Next::End, "Mirror Status :  1 (Unbekannter Fehler). Breche ab...", true, true},
            {2, Next::Retry, "Mirror Status : 2 (TIMEOUT)", false, false},
            {3, Next::End, "Mirror Status : 3 (Falsche oder keine Eingabe. Breche ab...)", true, true},
            {4, Next::End, "Mirror Status : Kein Suchergebnis. Breche ab...", false, true},
            {5, Next::Retry, "Mirror Status : 5 (FEHLER BEI DATENVERARBEITUNG)", false, true},
            {9, Next::Retry, "Mirror Status : 9 (WARTUNGSARBEITEN)", true, true},
            {6, Next::Retry, "-", false, false},
            {7, Next::Retry, "-", false, false},
            {8, Next::Retry, "-", false, false},
            {10, Next::Retry, "-", false, false},
            {-1, Next::Retry, "-", false, false},
        };
        // Each code is checked for both request kinds, so there are two rows per code.
        for (const Row& row : rows) {
            for (const GatewayRequest request : {GatewayRequest::Search, GatewayRequest::Detail}) {
                const bool search = request == GatewayRequest::Search;
                const bool timeout = row.code == 2;
                const bool retry = row.next == Next::Retry;
                // Expected counter after one answer: TIMEOUT adds 2, the other retry codes 1, and
                // ending or reading codes 0.
                const int count = retry ? (timeout ? 2 : 1) : 0;
                // retriesAfterCode is filled only for TIMEOUT, at 1, and retriesAfterRetry only
                // for retrying search requests, so a retry during a detail request shows no count.
                QTest::addRow("%s, code %d", search ? "search" : "detail", row.code)
                    << request << row.code << row.next << QString::fromUtf8(row.text)
                    << (search ? row.loggedInSearch : row.loggedInDetail) << (timeout ? 1 : -1)
                    << (retry && search ? count : -1) << count;
            }
        }
    }

    void eachStatusCode()
    {
        QFETCH(GatewayRequest, request);
        QFETCH(int, code);
        QFETCH(Next, next);
        QFETCH(QString, statusText);
        QFETCH(bool, logged);
        QFETCH(int, retriesAfterCode);
        QFETCH(int, retriesAfterRetry);
        QFETCH(int, retryCount);

        // Each row gets a fresh policy, so no counter carries over from earlier rows.
        GatewayRetryPolicy policy(Mirrors);
        const GatewayStep step = policy.onStatus(code, request);
        QCOMPARE(step.next, next);
        QCOMPARE(step.statusText.value_or(QStringLiteral("-")), statusText);
        QCOMPARE(step.statusLogged, logged);
        QCOMPARE(step.retriesAfterCode.value_or(-1), retriesAfterCode);
        QCOMPARE(step.retriesAfterRetry.value_or(-1), retriesAfterRetry);
        QCOMPARE(policy.retryCount(), retryCount);
        // A single answer never reaches the first change point at 5, so the mirror stays 0 and
        // neither a change text nor a give-up text appears.
        QCOMPARE(policy.mirrorIndex(), 0);
        QVERIFY(!step.mirrorChangeText);
        QVERIFY(!step.giveUpText);
    }

    // TIMEOUT counts twice per answer; the other retry codes once.
    void runsOfOneCode_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("answers");
        QTest::addColumn<QList<int>>("changesAt");
        QTest::addColumn<int>("finalMirror");
        QTest::addColumn<int>("retriesShownLast");

        // For TIMEOUT the code lifts the counter to an odd number before the change check and the
        // retry lifts it to the next even one, so of 5, 10, 15 and 20 only 5 and 15 are met; after
        // 11 answers it stands at 22, and the 12th lifts it to 23, which is shown with the
        // give-up.
        QTest::newRow("TIMEOUT") << 2 << 12 << QList<int>{5, 15} << 2 << 23;
        // Code 9 adds one per answer: the changes at 5, 10, 15 and 20 lead to mirror 4, and after
        // 22 retries the 23rd answer gives up without showing a count; silent code 7 behaves the
        // same.
        QTest::newRow("WARTUNGSARBEITEN") << 9 << 23 << QList<int>{5, 10, 15, 20} << 4 << -1;
        QTest::newRow("silent code 7") << 7 << 23 << QList<int>{5, 10, 15, 20} << 4 << -1;
    }

    void runsOfOneCode()
    {
        QFETCH(int, code);
        QFETCH(int, answers);
        QFETCH(QList<int>, changesAt);
        QFETCH(int, finalMirror);
        QFETCH(int, retriesShownLast);

        GatewayRetryPolicy policy(Mirrors);
        const Run run = runUntilStop(policy, code, GatewayRequest::Search);
        QCOMPARE(run.answers, answers);
        QCOMPARE(run.mirrorChangesAtCount, changesAt);
        QCOMPARE(policy.mirrorIndex(), finalMirror);
        // mirror() must return the Mirrors entry at mirrorIndex().
        QCOMPARE(policy.mirror(), Mirrors[finalMirror]);
        QCOMPARE(run.last.next, Next::GiveUp);
        QCOMPARE(run.last.giveUpText.value_or(QString()),
                 QStringLiteral("Alle Server momentan nicht erreichbar. Beende Suche..."));
        QCOMPARE(run.last.retriesAfterCode.value_or(-1), retriesShownLast);
        // The giving-up answer adds no retry, so it carries no after-retry count.
        QVERIFY(!run.last.retriesAfterRetry);
    }

    void mirrorChangeTextsDifferForSearchAndDetail_data()
    {
        QTest::addColumn<GatewayRequest>("request");
        QTest::addColumn<QString>("text");
        QTest::newRow("search") << GatewayRequest::Search
                                << QStringLiteral("Mirror Status : Wechsele Mirror zu \"http://m1\".");
        QTest::newRow("detail") << GatewayRequest::Detail
                                << QStringLiteral("Mirror Status : Wechsele den Mirror zu \"http://m1\".");
    }

    void mirrorChangeTextsDifferForSearchAndDetail()
    {
        QFETCH(GatewayRequest, request);
        QFETCH(QString, text);
        GatewayRetryPolicy policy(Mirrors);
        // The first five answers leave the counter below the first change point.
        for (int i = 0; i < 5; ++i)
            QVERIFY(!policy.onStatus(9, request).mirrorChangeText);
        // The sixth answer finds the counter at 5 and switches from m0 to m1; only the wording
        // differs between the request kinds.
        const GatewayStep step = policy.onStatus(9, request);
        QCOMPARE(step.mirrorChangeText.value_or(QString()), text);
        QCOMPARE(policy.mirrorIndex(), 1);
    }

    // One counter for the whole entry: the detail requests go on counting
    // where the search stopped, until an answer with status 0 clears it; the
    // mirror index only grows and stops at the last mirror.
    void counterAndMirrorCarryOverWithinOneEntry()
    {
        GatewayRetryPolicy policy(Mirrors);
        for (int i = 0; i < 3; ++i)
            policy.onStatus(9, GatewayRequest::Search);
        QCOMPARE(policy.retryCount(), 3);
        policy.onStatus(9, GatewayRequest::Detail);
        // The search left the counter at 3 and the first detail answer took it to 4; this one
        // takes it to 5 without a change, and the next one finds 5 and switches.
        const GatewayStep change = policy.onStatus(9, GatewayRequest::Detail);
        QVERIFY(!change.mirrorChangeText);
        QVERIFY(policy.onStatus(9, GatewayRequest::Detail).mirrorChangeText);
        QCOMPARE(policy.mirrorIndex(), 1);

        // Status 0 clears the counter but keeps the mirror, so the next request counts from 0 on
        // m1.
        QCOMPARE(policy.onStatus(0, GatewayRequest::Detail).next, Next::Read);
        QCOMPARE(policy.retryCount(), 0);
        QCOMPARE(policy.mirrorIndex(), 1);

        int changes = 0;
        // Each run from 0 would pass four change points, twelve in three runs, but the index stops
        // at 5, so only the four changes from 1 to 5 are seen.
        for (int run = 0; run < 3; ++run) {
            changes += runUntilStop(policy, 9, GatewayRequest::Detail).mirrorChangesAtCount.size();
            // Status 0 between runs resets the counter, so each run starts afresh on the mirror
            // reached so far.
            policy.onStatus(0, GatewayRequest::Detail);
        }
        QCOMPARE(policy.mirrorIndex(), 5);
        QCOMPARE(changes, 4);
    }

    // After giving up the counter stays high: the next request of the same
    // entry gives up after its first retry code.
    void aRequestAfterGivingUpStopsAtOnce()
    {
        GatewayRetryPolicy policy(Mirrors);
        // Code 9 retries 22 times and gives up on the 23rd answer.
        runUntilStop(policy, 9, GatewayRequest::Search);
        QCOMPARE(policy.retryCount(), 22);
        // Giving up does not clear the counter, so the first retry code of the next request
        // already finds 22 and gives up.
        QCOMPARE(runUntilStop(policy, 9, GatewayRequest::Detail).answers, 1);
        // Ending codes still end, whatever the counter stands at.
        QCOMPARE(policy.onStatus(1, GatewayRequest::Detail).next, Next::End);
    }
};

QTEST_GUILESS_MAIN(TestGatewayRetryPolicy)
#include "test_gateway_retry_policy.moc"
