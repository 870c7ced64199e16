// The rules that turn a Wikidata item and the labels it names into the entry
// fields: genre and FSK tables, the earliest publication date, the running
// time's units, the cast order, and items that lack a statement.

#include "filmstore/RecordRules.h"
#include "lookup/GenreMatching.h"
#include "lookup/wikidata/WikidataFilm.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

namespace {

// Builds one claim in the entity JSON shape: a mainsnak with snaktype "value", the property and a
// datavalue that wraps the value and its type, plus the statement type and a rank. The rank
// defaults to "normal", so only rows that pass "deprecated" or "preferred" test the rank rules.
QJsonObject statement(const char* property, const QJsonObject& value, const char* type, const char* rank = "normal")
{
    return QJsonObject{{"mainsnak", QJsonObject{{"snaktype", "value"}, {"property", property},
                                                 {"datavalue", QJsonObject{{"value", value}, {"type", type}}}}},
                       {"type", "statement"},
                       {"rank", rank}};
}

QJsonObject itemStatement(const char* property, const QString& id, const char* rank = "normal")
{
    // The value is an entity reference with datavalue type "wikibase-entityid". It is used for the
    // cast, director and instance-of claims.
    return statement(property, QJsonObject{{"entity-type", "item"}, {"id", id}}, "wikibase-entityid", rank);
}

QJsonObject dateStatement(const QString& time, const char* rank = "normal")
{
    // The precision is fixed at 11 for every row. So the "year precision" row differs only in the
    // zeroed month and day of its time string, and its expected 1998 shows that such a date is
    // still read and compared.
    return statement("P577", QJsonObject{{"time", time}, {"precision", 11}}, "time", rank);
}

QJsonObject durationStatement(const QString& amount, const QString& unit, const char* rank = "normal")
{
    // The unit is passed as a bare item id and prefixed here with the entity URI. The amount keeps
    // its sign, as in "+170", so the negative row can pass "-5".
    return statement("P2047", QJsonObject{{"amount", amount}, {"unit", "http://www.wikidata.org/entity/" + unit}},
                     "quantity", rank);
}

QJsonObject itemWith(const QJsonObject& claims)
{
    // A minimal entity with id "Q1" and nothing but the given claims: no labels and no sitelinks,
    // so each test sees only what it builds.
    return QJsonObject{{"id", "Q1"}, {"claims", claims}};
}

} // namespace

// QtTest runs each slot that has a matching _data slot once per row of the table that slot fills.
class TestWikidataFilm : public QObject {
    Q_OBJECT
private slots:
    void genreLabelsSelectTheGenre_data();
    void genreLabelsSelectTheGenre();
    void fskIsTheLabelsDigits_data();
    void fskIsTheLabelsDigits();
    void yearIsTheEarliestPublication_data();
    void yearIsTheEarliestPublication();
    void runningTimeInMinutes_data();
    void runningTimeInMinutes();
    void castKeepsStatementOrder();
    void itemWithoutStatementsLeavesEveryFieldEmpty();
    void filmClassesAreFilms_data();
    void filmClassesAreFilms();
};

void TestWikidataFilm::genreLabelsSelectTheGenre_data()
{
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QString>("genre");
    QTest::newRow("Actionfilm") << QStringList{QStringLiteral("Actionfilm")} << QStringLiteral("Action");
    QTest::newRow("Filmdrama") << QStringList{QStringLiteral("Filmdrama")} << QStringLiteral("Drama");
    QTest::newRow("Science-Fiction-Film") << QStringList{QStringLiteral("Science-Fiction-Film")} << QStringLiteral("Science-Fiction");
    QTest::newRow("Filmkomödie") << QStringList{QStringLiteral("Filmkomödie")} << QStringLiteral("Comedy");
    QTest::newRow("Liebesfilm") << QStringList{QStringLiteral("Liebesfilm")} << QStringLiteral("Romance");
    // The table gives crime films the Thriller genre, not a genre of their own.
    QTest::newRow("Kriminalfilm") << QStringList{QStringLiteral("Kriminalfilm")} << QStringLiteral("Thriller");
    QTest::newRow("Horrorfilm") << QStringList{QStringLiteral("Horrorfilm")} << QStringLiteral("Horror");
    QTest::newRow("Pornofilm") << QStringList{QStringLiteral("Pornofilm")} << QStringLiteral("Porn");
    QTest::newRow("Dokumentarfilm") << QStringList{QStringLiteral("Dokumentarfilm")} << QStringLiteral("Documentation");
    // The English label reaches the same genre as the German one would.
    QTest::newRow("English fallback label") << QStringList{QStringLiteral("horror film")} << QStringLiteral("Horror");
    // "Heist-Movie" is unmapped and skipped. Of the two mapped labels the earlier one, Horror,
    // wins, not the last one.
    QTest::newRow("first mapped one wins") << QStringList{QStringLiteral("Heist-Movie"), QStringLiteral("Horrorfilm"),
                                                          QStringLiteral("Actionfilm")}
                                           << QStringLiteral("Horror");
    QTest::newRow("unmapped only") << QStringList{QStringLiteral("Western"), QStringLiteral("Fantasyfilm")}
                                   << QStringLiteral("Other");
    QTest::newRow("none") << QStringList{} << QStringLiteral("Other");
    // A null string stands for a label that did not resolve. It matches nothing and falls to
    // Other, as an empty list does.
    QTest::newRow("label missing") << QStringList{QString()} << QStringLiteral("Other");
}

void TestWikidataFilm::genreLabelsSelectTheGenre()
{
    QFETCH(QStringList, labels);
    QFETCH(QString, genre);
    // The global ::genreIndexOf turns the expected genre name into an index, so both sides compare
    // positions in the same genre table.
    QCOMPARE(WikidataFields::genreIndexOf(labels), ::genreIndexOf(genre));
}

void TestWikidataFilm::fskIsTheLabelsDigits_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("fsk");
    QTest::newRow("FSK 16") << QStringLiteral("FSK 16") << QStringLiteral("16");
    QTest::newRow("FSK 0") << QStringLiteral("FSK 0") << QStringLiteral("0");
    // The digits may stand anywhere in the label, not only right after "FSK".
    QTest::newRow("FSK ab 12 freigegeben") << QStringLiteral("FSK ab 12 freigegeben") << QStringLiteral("12");
    // A missing rating gives "0", not an empty string.
    QTest::newRow("no rating") << QString() << QStringLiteral("0");
    QTest::newRow("no digits") << QStringLiteral("Keine Jugendfreigabe") << QStringLiteral("0");
    // Digits that form no age, like 2016, give "0" as well.
    QTest::newRow("no age") << QStringLiteral("FSK 2016") << QStringLiteral("0");
}

void TestWikidataFilm::fskIsTheLabelsDigits()
{
    QFETCH(QString, label);
    QFETCH(QString, fsk);
    QCOMPARE(WikidataFields::fskOf(label), fsk);
}

void TestWikidataFilm::yearIsTheEarliestPublication_data()
{
    QTest::addColumn<QJsonArray>("dates");
    QTest::addColumn<QString>("year");
    QTest::newRow("one") << QJsonArray{dateStatement("+1999-03-31T00:00:00Z")} << QStringLiteral("1999");
    // 2000 comes first and 1999 second. The result 1999 shows that every date is compared, not
    // just the first one taken.
    QTest::newRow("earliest, not first") << QJsonArray{dateStatement("+2000-01-01T00:00:00Z"),
                                                       dateStatement("+1999-12-31T00:00:00Z")}
                                         << QStringLiteral("1999");
    QTest::newRow("year precision") << QJsonArray{dateStatement("+1999-05-01T00:00:00Z"), dateStatement("+1998-00-00T00:00:00Z")}
                                    << QStringLiteral("1998");
    // The deprecated 1901 would be the earliest, but it is skipped.
    QTest::newRow("deprecated ignored") << QJsonArray{dateStatement("+1901-01-01T00:00:00Z", "deprecated"),
                                                      dateStatement("+1999-01-01T00:00:00Z")}
                                        << QStringLiteral("1999");
    // A date with a minus sign and the unparseable "gestern" are both dropped without failing the
    // item, which leaves 2003.
    QTest::newRow("broken values ignored") << QJsonArray{dateStatement("-0044-03-15T00:00:00Z"), dateStatement("gestern"),
                                                         dateStatement("+2003-07-04T00:00:00Z")}
                                           << QStringLiteral("2003");
    // No publication statement leaves the year empty.
    QTest::newRow("none") << QJsonArray{} << QString();
}

void TestWikidataFilm::yearIsTheEarliestPublication()
{
    QFETCH(QJsonArray, dates);
    QFETCH(QString, year);
    QCOMPARE(WikidataFilm::fromEntity(itemWith(QJsonObject{{"P577", dates}})).year, year);
}

void TestWikidataFilm::runningTimeInMinutes_data()
{
    QTest::addColumn<QJsonArray>("durations");
    // The expected value is in minutes, e.g. 2 hours is 2 × 60 = 120 and 5400 seconds is 5400 / 60
    // = 90.
    QTest::addColumn<int>("minutes"); // -1: none
    QTest::newRow("minutes") << QJsonArray{durationStatement("+170", "Q7727")} << 170;
    QTest::newRow("hours") << QJsonArray{durationStatement("+2", "Q25235")} << 120;
    QTest::newRow("seconds") << QJsonArray{durationStatement("+5400", "Q11574")} << 90;
    // 97.6 is rounded to 98, not cut to 97.
    QTest::newRow("fraction rounded") << QJsonArray{durationStatement("+97.6", "Q7727")} << 98;
    // The preferred 131 wins over the normal 120 even though it comes second.
    QTest::newRow("preferred wins") << QJsonArray{durationStatement("+120", "Q7727"),
                                                  durationStatement("+131", "Q7727", "preferred")}
                                    << 131;
    // A unit other than minutes, hours or seconds gives no running time instead of a guess.
    QTest::newRow("unknown unit") << QJsonArray{durationStatement("+3", "Q1092296")} << -1;
    QTest::newRow("negative") << QJsonArray{durationStatement("-5", "Q7727")} << -1;
    QTest::newRow("none") << QJsonArray{} << -1;
}

void TestWikidataFilm::runningTimeInMinutes()
{
    QFETCH(QJsonArray, durations);
    QFETCH(int, minutes);
    const std::optional<int> read = WikidataFilm::fromEntity(itemWith(QJsonObject{{"P2047", durations}})).minutes;
    // Maps the -1 column to std::nullopt, so one comparison covers both "none" and a value.
    QCOMPARE(read, minutes < 0 ? std::nullopt : std::optional<int>(minutes));
}

void TestWikidataFilm::castKeepsStatementOrder()
{
    QJsonArray cast;
    // Five cast ids, neither sorted nor in id order.
    for (const char* id : {"Q30", "Q10", "Q20", "Q40", "Q5"})
        cast.append(itemStatement("P161", QString::fromLatin1(id)));
    const WikidataFilm film = WikidataFilm::fromEntity(itemWith(
        QJsonObject{{"P161", cast}, {"P57", QJsonArray{itemStatement("P57", "Q9"), itemStatement("P57", "Q8")}}}));
    // Only the first three are kept, in statement order: not sorted, and not the smallest ids.
    QCOMPARE(film.castIds, (QStringList{"Q30", "Q10", "Q20"}));
    // Of two director statements only the first is taken.
    QCOMPARE(film.directorId, QStringLiteral("Q9"));
    // The director comes first and then the cast, each in the order kept above.
    QCOMPARE(film.referencedIds(), (QStringList{"Q9", "Q30", "Q10", "Q20"}));
}

void TestWikidataFilm::itemWithoutStatementsLeavesEveryFieldEmpty()
{
    // The entity has no "claims" key at all. Reading it must not fail, and it must leave every
    // field at its empty default.
    const WikidataFilm film = WikidataFilm::fromEntity(QJsonObject{{"id", "Q1"}});
    QVERIFY(!film.isFilm);
    QVERIFY(film.year.isEmpty() && film.directorId.isEmpty() && film.fskId.isEmpty());
    QVERIFY(film.genreIds.isEmpty() && film.castIds.isEmpty() && !film.minutes);
    // With no statement the TMDb id is 0, not an empty value.
    QCOMPARE(film.tmdbId, 0);
    QVERIFY(film.germanArticle.isEmpty() && film.englishArticle.isEmpty());
    QVERIFY(film.referencedIds().isEmpty());
}

void TestWikidataFilm::filmClassesAreFilms_data()
{
    QTest::addColumn<QString>("instanceOf");
    QTest::addColumn<bool>("film");
    // The film class and the subclasses listed here count as films. A series or a person does not.
    QTest::newRow("film") << QStringLiteral("Q11424") << true;
    QTest::newRow("animated film") << QStringLiteral("Q202866") << true;
    QTest::newRow("documentary film") << QStringLiteral("Q93204") << true;
    QTest::newRow("television film") << QStringLiteral("Q506240") << true;
    QTest::newRow("short film") << QStringLiteral("Q24862") << true;
    QTest::newRow("television series") << QStringLiteral("Q5398426") << false;
    QTest::newRow("human") << QStringLiteral("Q5") << false;
}

void TestWikidataFilm::filmClassesAreFilms()
{
    QFETCH(QString, instanceOf);
    QFETCH(bool, film);
    // The item carries a single instance-of statement, so the row's class alone decides isFilm.
    QCOMPARE(WikidataFilm::fromEntity(itemWith(QJsonObject{{"P31", QJsonArray{itemStatement("P31", instanceOf)}}})).isFilm,
             film);
}

QTEST_MAIN(TestWikidataFilm)
#include "test_wikidata_film.moc"
