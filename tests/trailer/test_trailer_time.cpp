// The runtime labels' time pattern.

#include "trailer/TrailerTime.h"

#include <QTest>

class TestTrailerTime : public QObject {
    Q_OBJECT

private slots:
    // The fraction shows milliseconds as a number padded to two digits: 5 ms gives .05, 50 ms
    // gives .50, 123 ms gives .123, and 151005 ms gives 00:02:31.05.
    void pattern_data()
    {
        QTest::addColumn<qint64>("milliseconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("start") << qint64(0) << QStringLiteral("00:00:00.00");
        QTest::newRow("5 ms") << qint64(5) << QStringLiteral("00:00:00.05");
        QTest::newRow("50 ms") << qint64(50) << QStringLiteral("00:00:00.50");
        QTest::newRow("10 ms") << qint64(10) << QStringLiteral("00:00:00.10");
        QTest::newRow("123 ms") << qint64(123) << QStringLiteral("00:00:00.123");
        QTest::newRow("2 min 31.005 s") << qint64(151005) << QStringLiteral("00:02:31.05");
        QTest::newRow("2 min 31.05 s") << qint64(151050) << QStringLiteral("00:02:31.50");
        // 3723004 ms is 3600000 for one hour, 120000 for two minutes, 3000 for three seconds and 4
        // ms.
        QTest::newRow("hours, minutes, seconds") << qint64(3723004) << QStringLiteral("01:02:03.04");
        // Hours do not wrap at a day, and -1 prints as zero.
        QTest::newRow("more than a day") << qint64(25) * 3600000 << QStringLiteral("25:00:00.00");
        QTest::newRow("unknown (-1)") << qint64(-1) << QStringLiteral("00:00:00.00");
    }
    void pattern()
    {
        QFETCH(qint64, milliseconds);
        QFETCH(QString, text);
        QCOMPARE(trailerTimeText(milliseconds), text);
    }
};

QTEST_GUILESS_MAIN(TestTrailerTime)
#include "test_trailer_time.moc"
