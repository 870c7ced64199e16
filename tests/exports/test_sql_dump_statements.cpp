// Where the dump's INSERT statements end: rows join the current statement
// while it stays within the size limit, the row that would pass it starts
// the next one, and a row longer than the limit stands alone. Small limits
// stand in for the megabyte of the real dump.

#include "exports/SqlDumpStatements.h"

#include <QTest>

class TestSqlDumpStatements : public QObject {
    Q_OBJECT

private slots:
    void statementsEndBeforeTheyPassTheLimit_data()
    {
        QTest::addColumn<QByteArrayList>("rows");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QByteArray>("expected");
        // "I" stands for the INSERT line: a statement begins with 3 bytes,
        // every row adds itself and 3 more (its "," or ";" and CR LF).
        QTest::newRow("no rows") << QByteArrayList{} << 100 << QByteArray();
        QTest::newRow("one row") << QByteArrayList{"a"} << 100 << QByteArray("I\r\na;\r\n");
        QTest::newRow("all within the limit")
            << QByteArrayList{"a", "b", "c"} << 100 << QByteArray("I\r\na,\r\nb,\r\nc;\r\n");
        QTest::newRow("exactly at the limit") << QByteArrayList{"aa", "bb"} << 13 << QByteArray("I\r\naa,\r\nbb;\r\n");
        QTest::newRow("one byte over the limit")
            << QByteArrayList{"aa", "bb"} << 12 << QByteArray("I\r\naa;\r\nI\r\nbb;\r\n");
        QTest::newRow("several statements")
            << QByteArrayList{"aa", "bb", "cc", "dd", "ee"} << 13
            << QByteArray("I\r\naa,\r\nbb;\r\nI\r\ncc,\r\ndd;\r\nI\r\nee;\r\n");
        QTest::newRow("a row longer than the limit stands alone")
            << QByteArrayList{"a", "xxxxxxxxxx", "b"} << 8
            << QByteArray("I\r\na;\r\nI\r\nxxxxxxxxxx;\r\nI\r\nb;\r\n");
    }

    // The same text whether the caller keeps the output or empties it into
    // the file after every row.
    void statementsEndBeforeTheyPassTheLimit()
    {
        QFETCH(QByteArrayList, rows);
        QFETCH(int, limit);
        QFETCH(QByteArray, expected);
        for (const bool emptied : {false, true}) {
            QByteArray out;
            QByteArray written;
            SqlDumpStatements statements(out, "I", limit);
            for (const QByteArray& row : rows) {
                statements.addRow(row);
                if (emptied)
                    written += std::exchange(out, QByteArray());
            }
            statements.finish();
            written += out;
            QCOMPARE(written, expected);
        }
    }
};

QTEST_GUILESS_MAIN(TestSqlDumpStatements)
#include "test_sql_dump_statements.moc"
