/*
 * Checks the pure record rules on their own: how a film ID is built from a genre code, a
 * hexadecimal title code and a position, and how the position is read back, padding, genre codes,
 * apostrophe replacement and the fixed value lists. The slots are declared in the class and
 * defined below it, each data slot feeding the test slot of the same name. Only the last test
 * opens a database: it inserts a typed title into a fresh file and checks that storedTitle gives
 * what the table then holds.
 */
#include "filmstore/RecordRules.h"
#include "log/LogBook.h"
#include "util/ProgramError.h"

#include "support/ScriptedServices.h"

#include "Database.h"
#include "MoviesSchema.h"
#include "Query.h"

#include <QTemporaryDir>

#include <QTest>

class TestRecordRules : public QObject {
    Q_OBJECT

private slots:
    void generatedIds_data();
    void generatedIds();
    void generateIdLogsTheWorkingStep();
    void padding_data();
    void padding();
    void genreCodes_data();
    void genreCodes();
    void titleCodeOfWideCharacters_data();
    void titleCodeOfWideCharacters();
    void positionReadBack_data();
    void positionReadBack();
    void positionThatIsNoNumber_data();
    void positionThatIsNoNumber();
    void apostrophesBecomeAcuteAccents();
    void storedTitleIsWhatTheTableKeeps_data();
    void storedTitleIsWhatTheTableKeeps();
    void valueLists();
};

void TestRecordRules::generatedIds_data()
{
    QTest::addColumn<QString>("genre");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("id");

    // The count is the number of films before this one, so 11 gives position 00012. 007 is the
    // code of Horror, and 416C69656E is "Alien" in hexadecimal, followed by blanks.
    QTest::newRow("Alien, twelfth film") << "Horror" << "Alien" << 11 << "007-416C69656E2020202020-00012";
    QTest::newRow("Der Pate, first film") << "Drama" << "Der Pate" << 0 << "002-44657220506174652020-00001";
    QTest::newRow("long title uses ten characters")
        << "Action" << "Terminator 2" << 4 << "001-5465726D696E61746F72-00005";
    // The ID field holds 31 characters with the leading blank: the title code
    // ends early rather than the position being cut.
    QTest::newRow("100000th film keeps all six digits")
        << "Other" << "Alien" << 99999 << "010-416C69656E20202020-100000";
    // Each UTF-16 unit is written in hexadecimal without leading zeros, so Ł takes three digits.
    // The title code is cut to twenty digits, and only five blanks follow.
    QTest::newRow("three digits above U+00FF") << "Drama" << QStringLiteral("Łódź") << 0
                                               << "002-141F36417A2020202020-00001";
    QTest::newRow("four digits above U+00FF") << "Action" << QStringLiteral("Léon – Der Profi") << 3
                                              << "001-4CE96F6E202013204465-00004";
    QTest::newRow("only five wide characters fit") << "Drama" << QStringLiteral("日本映画の歴史") << 41
                                                  << "002-65E5672C6620753B306E-00042";
}

void TestRecordRules::generatedIds()
{
    QFETCH(QString, genre);
    QFETCH(QString, title);
    QFETCH(int, count);
    QFETCH(QString, id);
    QCOMPARE(generateID(genre, title, count), id);
    // The framed ID must fit the stored ID field.
    QVERIFY((u' ' + id).size() <= IdFieldWidth);
    // Reading the position back gives count + 1.
    QCOMPARE(positionOfID(u' ' + id), count + 1);
}

void TestRecordRules::generateIdLogsTheWorkingStep()
{
    // The fixed clock gives the log line a fixed time stamp. The check only needs the line's tail
    // and colour.
    FixedClock clock;
    LogBook log(clock);
    const qsizetype before = log.lines().size();

    // The overload taking a log adds exactly one yellow line for the step.
    const QString id = generateID(QStringLiteral("Horror"), QStringLiteral("Alien"), 11, log);

    QCOMPARE(id, QStringLiteral("007-416C69656E2020202020-00012"));
    QCOMPARE(log.lines().size(), before + 1);
    QVERIFY(log.lines().last().text.endsWith(QStringLiteral("] : Generiere Film-ID.")));
    QCOMPARE(log.lines().last().colour, LogColour::Yellow);
    // The framed ID fills the 31-character field exactly.
    QCOMPARE((u' ' + id).size(), 31);
}

void TestRecordRules::padding_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("padded");

    // Titles shorter than ten characters are padded with blanks to eleven. Titles of ten or more
    // stay as they are, trailing blanks included.
    QTest::newRow("empty") << "" << "           ";
    QTest::newRow("9 characters get two blanks") << "123456789" << "123456789  ";
    QTest::newRow("10 characters stay") << "1234567890" << "1234567890";
    QTest::newRow("long title stays") << "Once Upon a Time in the West" << "Once Upon a Time in the West";
    QTest::newRow("trailing blanks count") << "Alien      " << "Alien      ";
}

void TestRecordRules::padding()
{
    QFETCH(QString, title);
    QFETCH(QString, padded);
    QCOMPARE(padTitle(title), padded);
    // Padding twice changes nothing: a title read back from the table gives the same ID.
    QCOMPARE(padTitle(padTitle(title)), padded);
    // The title code is the same whether taken from the typed title or the padded one.
    QCOMPARE(titleHex(title), titleHex(padded));
}

void TestRecordRules::genreCodes_data()
{
    QTest::addColumn<QString>("genre");
    QTest::addColumn<QString>("code");

    // Every listed genre maps to its own code. Any other value, old Komödie, wrong case or empty,
    // maps to 010. A stored frame is removed before the lookup.
    for (const GenreEntry& genre : Genres)
        QTest::newRow(genre.value) << QString::fromUtf8(genre.value) << QString::fromUtf8(genre.code);
    QTest::newRow("old program's Komödie") << QStringLiteral("Komödie") << "010";
    QTest::newRow("case counts") << "horror" << "010";
    QTest::newRow("empty") << "" << "010";
    QTest::newRow("stored frame") << " Horror " << "007";
    QTest::newRow("stored frame of Other") << " Other " << "010";
}

void TestRecordRules::genreCodes()
{
    QFETCH(QString, genre);
    QFETCH(QString, code);
    QCOMPARE(genreCode(genre), code);
}

void TestRecordRules::titleCodeOfWideCharacters_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("code");

    QTest::newRow("umlaut keeps two digits") << QStringLiteral("Ärger") << "C4726765722020202020";
    QTest::newRow("acute accent") << QStringLiteral("Ocean´s 11") << "4F6365616EB473203131";
    QTest::newRow("three digits above U+00FF") << QStringLiteral("Łódź") << "141F36417A202020202020";
    QTest::newRow("four digits") << QStringLiteral("日本") << "65E5672C2020202020202020";
    // Outside the BMP each of the two code units is written with four digits.
    QTest::newRow("surrogate pair is two code units") << QStringLiteral("😀") << "D83DDE002020202020202020";
}

void TestRecordRules::titleCodeOfWideCharacters()
{
    QFETCH(QString, title);
    QFETCH(QString, code);
    QCOMPARE(titleHex(title), code);
}

void TestRecordRules::positionReadBack_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("position");

    // The position is read from the digits after the last dash, with or without the leading blank,
    // and six digits are read as well.
    QTest::newRow("stored with frame") << " 007-416C69656E2020202020-00012" << 12;
    QTest::newRow("edited without frame") << "002-44657220506174652020-00001" << 1;
    QTest::newRow("largest five-digit") << "010-416C69656E2020202020-99999" << 99999;
    QTest::newRow("six digits") << " 010-416C69656E20202020-100000" << 100000;
}

void TestRecordRules::positionReadBack()
{
    QFETCH(QString, id);
    QFETCH(int, position);
    QCOMPARE(positionOfID(id), position);
}

void TestRecordRules::positionThatIsNoNumber_data()
{
    QTest::addColumn<QString>("id");

    // Any of these rows raises ProgramError: a last part that is cut, empty or shorter than five
    // characters, or a sign or blank among the digits.
    QTest::newRow("cut ID") << " 007-0141016F00640017A0020-000";
    QTest::newRow("empty") << "";
    QTest::newRow("shorter than five") << "12";
    QTest::newRow("sign") << "007-41-+0012";
    QTest::newRow("blank") << "007-41- 0012";
}

void TestRecordRules::positionThatIsNoNumber()
{
    QFETCH(QString, id);
    QVERIFY_THROWS_EXCEPTION(ProgramError, positionOfID(id));
}

void TestRecordRules::apostrophesBecomeAcuteAccents()
{
    // Only the straight apostrophe becomes an acute accent. Double quotes and backticks stay, and
    // an empty string stays empty.
    QCOMPARE(checkTokens(QStringLiteral("Ocean's 'Eleven'")), QStringLiteral("Ocean´s ´Eleven´"));
    QCOMPARE(checkTokens(QStringLiteral("kein Apostroph \" `")), QStringLiteral("kein Apostroph \" `"));
    QCOMPARE(checkTokens(QString()), QString());
}

void TestRecordRules::valueLists()
{
    QCOMPARE(genreValues(),
             (QStringList{"Action", "Drama", "Science-Fiction", "Comedy", "Romance", "Thriller", "Horror", "Porn",
                          "Documentation", "Other"}));
    QCOMPARE(qualityValues(),
             (QStringList{"DVD", "VHS", "BR", "TS.LD", "TS.MD", "Telecine", "DVDRIP", "WEBRIP / VOD", "BRRIP"}));
    // Each quality explanation starts with its value followed by " --> ".
    for (const QualityEntry& quality : Qualities)
        QVERIFY(QString::fromUtf8(quality.explanation).startsWith(QString::fromUtf8(quality.value) + " --> "));
    const QStringList ratings = ratingEntries();
    QCOMPARE(ratings.size(), 10);
    // The first rating is singular, every later one plural.
    QCOMPARE(ratings.first(), QStringLiteral("1 Stern"));
    QCOMPARE(ratings.at(1), QStringLiteral("2 Sterne"));
    QCOMPARE(ratings.last(), QStringLiteral("10 Sterne"));
}

void TestRecordRules::storedTitleIsWhatTheTableKeeps_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("short, padded") << QStringLiteral("Heat");
    // 48 characters is the width the table keeps, so this row and the next lie exactly at the edge
    // and one past it.
    QTest::newRow("exactly the width") << QString(48, u'a');
    QTest::newRow("one more than the width") << QString(49, u'b');
    QTest::newRow("300 characters") << QStringLiteral("Ein sehr langer Filmtitel, ").repeated(12).left(300);
    // Apostrophes become acute accents before the title is cut.
    QTest::newRow("apostrophes and umlauts past the width")
        << QStringLiteral("Don't look back, Ärger über Ärger: ").repeated(3);
    // The engine counts characters, not UTF-16 code units.
    QTest::newRow("characters beyond the BMP") << QStringLiteral("\U0001F3AC Film ").repeated(12);
}

// The name a cover gets from the typed title is the title the table holds
// afterwards, so the two never part.
void TestRecordRules::storedTitleIsWhatTheTableKeeps()
{
    QFETCH(QString, typed);
    // QTemporaryDir gives a fresh folder that is removed when the test ends.
    QTemporaryDir folder;
    Database database(folder.filePath(QStringLiteral("movies.abs")), QStringLiteral("movies"),
                      Database::OpenMode::CreateIfMissing);
    database.open();
    MoviesSchema::create(database);
    Query insert(database);
    insert.setSql(QStringLiteral("insert into movies (ID, Hinzugefuegt, Titel, Plot, archiviert, Qualitaet) "
                                 "values (' 010-x', '01.01.2026', ?, ' ', ' ', ' DVD ');"));
    // The title is prepared with checkTokens and then padTitle and is not cut here, so any cut
    // comes from the table itself.
    insert.bindValue(0, padTitle(checkTokens(typed)));
    insert.execute();
    Query stored(database);
    stored.setSql(QStringLiteral("select Titel from movies;"));
    stored.open();

    QCOMPARE(storedTitle(typed), stored.text(0));
    // Applied to the stored title, storedTitle changes nothing.
    QCOMPARE(storedTitle(stored.text(0)), stored.text(0));
    // 48 characters of at most two UTF-16 units each stay within 96 units.
    QVERIFY(storedTitle(typed).size() <= 2 * 48);
}

QTEST_GUILESS_MAIN(TestRecordRules)
#include "test_record_rules.moc"
