/*
 * Checks the lookup conversions against tables of inputs and expected outputs, using QtTest's
 * data-driven pattern: each _data slot adds one named row per case, and the slot of the same name
 * fetches the columns and compares. Rating and running-time conversions go through
 * convertedWithLogLine, which also requires that the conversion writes exactly one yellow line to
 * a fresh LogBook. The number readers, genre matching and search-term builders are called
 * directly. Failures are read as ProgramError messages, so the expected error texts are part of
 * each table.
 */
#include "log/LogBook.h"
#include "lookup/GenreMatching.h"
#include "lookup/NumberReading.h"
#include "lookup/RatingConversion.h"
#include "lookup/SearchTerm.h"
#include "support/ScriptedServices.h"
#include "util/ProgramError.h"

#include <QtTest>

class TestOnlineConversions : public QObject {
    Q_OBJECT

    FixedClock clock;

    // Runs the conversion and checks that it wrote exactly its yellow line first.
    template <typename Convert>
    QString convertedWithLogLine(Convert convert, const QString& input, const char* logLine, QString* error = nullptr)
    {
        // A new log book per call, so lines from earlier rows cannot be counted.
        LogBook log(clock);
        QString result;
        try {
            result = convert(input, log);
        } catch (const ProgramError& e) {
            // With no error slot the exception propagates and fails the test; with one, the
            // message is stored and the log check still runs, so a failing conversion must also
            // have written its line.
            if (!error)
                throw;
            *error = e.message();
        }
        // QCOMPARE and QVERIFY return from the enclosing function on failure, which a
        // QString-returning function cannot do; the immediately invoked lambda gives them a void
        // function to leave.
        [&] {
            // The log book starts with its black header lines.
            QList<LogBook::Line> written = log.lines();
            // Only the header lines are dropped, so any other extra line of any colour makes the
            // size check fail.
            written.removeIf([](const LogBook::Line& line) { return line.colour == LogColour::Black; });
            QCOMPARE(written.size(), 1);
            QVERIFY(written.first().text.endsWith(QString::fromUtf8(logLine)));
            QCOMPARE(written.first().colour, LogColour::Yellow);
        }();
        return result;
    }

private slots:
    void ratingToFSK_data()
    {
        QTest::addColumn<QString>("usRating");
        QTest::addColumn<QString>("fsk");
        // Matching ignores case ("pg-13" gives "12") but not padding or extra words: " R" and
        // "Rated R" fall through to "0", like "Unrated" and the empty string.
        const char* rows[][2] = {
            {"G", "0"},      {"PG", "6"},    {"PG-13", "12"},  {"pg-13", "12"}, {"R", "16"},     {"NC-17", "18"},
            {"nc-17", "18"}, {"TV-Y", "0"},  {"TV-Y7", "6"},   {"TV-G", "0"},   {"TV-PG", "12"}, {"TV-15", "16"},
            {"TV-MA", "18"}, {"TV-14", "0"}, {"Unrated", "0"}, {"", "0"},       {" R", "0"},     {"Rated R", "0"},
        };
        for (const auto& row : rows)
            QTest::addRow("\"%s\"", row[0]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]);
    }

    void ratingToFSK()
    {
        QFETCH(QString, usRating);
        QFETCH(QString, fsk);
        QCOMPARE(convertedWithLogLine(::ratingToFSK, usRating, RatingToFskLogLine), fsk);
    }

    void minutesToRuntime_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("runtime"); // empty: fails with the error below
        QTest::addColumn<QString>("error");
        // Only the leading number counts: "150 min (director's cut)" reads 150, 150 / 60 = 2 hours
        // and 150 % 60 = 30 minutes, giving "02:30:00". Hours are not wrapped at 24, so 6000 gives
        // "100:00:00". Empty input gives zero rather than an error, while a word fails with a
        // message quoting the whole input ("abc min"), and a negative number is read but rejected
        // as a running time.
        const char* rows[][3] = {
            {"142 min", "02:22:00", ""},
            {"142", "02:22:00", ""},
            {"90 minutes", "01:30:00", ""},
            {"150 min (director's cut)", "02:30:00", ""},
            {"0", "00:00:00", ""},
            {"59", "00:59:00", ""},
            {"60", "01:00:00", ""},
            {"605", "10:05:00", ""},
            {"630", "10:30:00", ""},
            {"6000", "100:00:00", ""},
            {"", "00:00:00", ""},
            {"abc", "", "'abc' is not a valid integer value"},
            {"abc min", "", "'abc min' is not a valid integer value"},
            {"-5", "", "'-5' is not a valid running time"},
        };
        for (const auto& row : rows)
            QTest::addRow("\"%s\"", row[0])
                << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]) << QString::fromLatin1(row[2]);
    }

    void minutesToRuntime()
    {
        QFETCH(QString, input);
        QFETCH(QString, runtime);
        QFETCH(QString, error);
        QString failure;
        // The error column is empty for successful rows, so comparing failure against it also
        // proves nothing was thrown.
        const QString result = convertedWithLogLine(::minutesToRuntime, input, MinutesToRuntimeLogLine, &failure);
        QCOMPARE(result, runtime);
        QCOMPARE(failure, error);
    }

    void numberReaders_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("integer");
        QTest::addColumn<QString>("expected"); // the value, or the error text
        // readInteger trims surrounding whitespace (" 0\n" reads 0) and accepts a sign, but
        // rejects empty text and thousands separators.
        QTest::newRow("integer") << "17" << true << "17";
        QTest::newRow("integer with blanks") << " 0\n" << true << "0";
        QTest::newRow("integer with sign") << "-3" << true << "-3";
        QTest::newRow("empty") << "" << true << "'' is not a valid integer value";
        QTest::newRow("grouped") << "1,000" << true << "'1,000' is not a valid integer value";
        // readDecimal takes only a point as separator; QString::number prints 7.0 as "7", so both
        // decimal rows expect their input back.
        QTest::newRow("decimal point") << "7.43" << false << "7.43";
        QTest::newRow("whole decimal") << "7" << false << "7";
        QTest::newRow("decimal comma") << "7,5" << false << "'7,5' is not a valid floating point value";
        QTest::newRow("word") << "gut" << false << "'gut' is not a valid floating point value";
    }

    void numberReaders()
    {
        QFETCH(QString, text);
        QFETCH(bool, integer);
        QFETCH(QString, expected);
        QString result;
        try {
            result = integer ? QString::number(readInteger(text)) : QString::number(readDecimal(text));
        } catch (const ProgramError& e) {
            result = e.message();
        }
        QCOMPARE(result, expected);
    }

    void genreIndexOf_data()
    {
        QTest::addColumn<QString>("genre");
        QTest::addColumn<int>("index");
        // Matching ignores case but not surrounding blanks; every name not matched, including
        // "Other", the German "Komödie", the empty string and " Action", gives 9.
        QTest::newRow("exact") << "Action" << 0;
        QTest::newRow("lower case") << "action" << 0;
        QTest::newRow("upper case") << "SCIENCE-FICTION" << 2;
        QTest::newRow("drama") << "drama" << 1;
        QTest::newRow("last named") << "documentation" << 8;
        QTest::newRow("other itself") << "Other" << 9;
        QTest::newRow("german name") << "Komödie" << 9;
        QTest::newRow("unknown") << "Animation" << 9;
        QTest::newRow("empty") << "" << 9;
        QTest::newRow("blank around") << " Action" << 9;
    }

    void genreIndexOf()
    {
        QFETCH(QString, genre);
        QFETCH(int, index);
        QCOMPARE(::genreIndexOf(genre), index);
    }

    void searchTerms_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("plus");
        QTest::addColumn<QString>("inPath");
        QTest::addColumn<QString>("inQuery");
        // SpacesToPlus turns each blank into one plus, so two blanks become "++". Non-ASCII
        // letters and the acute accent pass through all three forms unchanged.
        QTest::newRow("blanks") << "Star Wars  II"
                                << "Star+Wars++II"
                                << "Star+Wars++II"
                                << "Star+Wars++II";
        QTest::newRow("ampersand") << "Tom & Jerry"
                                   << "Tom+&+Jerry"
                                   << "Tom+&+Jerry"
                                   << "Tom+%26+Jerry";
        QTest::newRow("umlaut and apostrophe") << "Die Brücke´s"
                                               << "Die+Brücke´s"
                                               << "Die+Brücke´s"
                                               << "Die+Brücke´s";
        // The path form also escapes "/", "?", "#" and "%"; the query form keeps "/" and "?" but
        // escapes "&" (see the ampersand row), "#" and "%".
        QTest::newRow("address characters") << "AC/DC? #1 100%"
                                            << "AC/DC?+#1+100%"
                                            << "AC%2FDC%3F+%231+100%25"
                                            << "AC/DC?+%231+100%25";
    }

    void searchTerms()
    {
        QFETCH(QString, title);
        QFETCH(QString, plus);
        QFETCH(QString, inPath);
        QFETCH(QString, inQuery);
        QCOMPARE(SpacesToPlus(title), plus);
        QCOMPARE(searchTermInPath(title), inPath);
        QCOMPARE(searchTermInQuery(title), inQuery);
    }
};

QTEST_GUILESS_MAIN(TestOnlineConversions)
#include "test_online_conversions.moc"
