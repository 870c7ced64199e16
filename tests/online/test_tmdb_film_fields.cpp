// The rules that turn a TMDb film answer into the fields of the new-film page.

#include "log/LogBook.h"
#include "lookup/tmdb/TmdbFilmFields.h"
#include "support/LogTexts.h"
#include "support/ScriptedServices.h"

#include <QJsonDocument>
#include <QtTest>

namespace {

// An input that does not parse gives an empty object, so a helper like this can only feed a rule
// well-formed JSON; malformed rows are not tested through it.
QJsonObject object(const QByteArray& json)
{
    return QJsonDocument::fromJson(json).object();
}

QJsonArray array(const QByteArray& json)
{
    return QJsonDocument::fromJson(json).array();
}

// release_dates with one entry per country: {country, [[certification, type], ...]}.
QByteArray releaseDates(const QList<QPair<QByteArray, QList<QPair<QByteArray, int>>>>& countries)
{
    QByteArrayList entries;
    for (const auto& [country, releases] : countries) {
        QByteArrayList dates;
        for (const auto& [certification, type] : releases)
            dates << R"({"certification": ")" + certification + R"(", "type": )" + QByteArray::number(type)
                         + R"(, "release_date": "2003-05-22T00:00:00.000Z", "note": ""})";
        entries << R"({"iso_3166_1": ")" + country + R"(", "release_dates": [)" + dates.join(", ") + "]}";
    }
    // The countries stay in the given order, which lets rows test precedence between countries
    // independent of list position.
    return R"({"results": [)" + entries.join(", ") + "]}";
}

} // namespace

class TestTmdbFilmFields : public QObject {
    Q_OBJECT

    FixedClock clock;

private slots:
    void year_data()
    {
        QTest::addColumn<QByteArray>("film");
        QTest::addColumn<QString>("year");
        // Only the four leading digits of a date are taken; a null, missing, non-numeric or
        // too-short value gives an empty year.
        QTest::newRow("full date") << QByteArray(R"({"release_date": "1999-03-30"})") << "1999";
        QTest::newRow("year alone") << QByteArray(R"({"release_date": "2024"})") << "2024";
        QTest::newRow("empty date") << QByteArray(R"({"release_date": ""})") << "";
        QTest::newRow("no date") << QByteArray(R"({})") << "";
        QTest::newRow("null date") << QByteArray(R"({"release_date": null})") << "";
        QTest::newRow("not a date") << QByteArray(R"({"release_date": "soon"})") << "";
        QTest::newRow("short") << QByteArray(R"({"release_date": "199"})") << "";
    }
    void year()
    {
        QFETCH(QByteArray, film);
        QFETCH(QString, year);
        QCOMPARE(TmdbFilmFields::yearOf(object(film).value(QLatin1String("release_date"))), year);
    }

    void genre_data()
    {
        QTest::addColumn<QByteArray>("genres");
        QTest::addColumn<int>("index");
        // Single genre ids and the field index each is expected to map to. Index 9 is the fallback
        // used when no id is mapped.
        const char* singles[][2] = {{"28", "0"}, {"18", "1"},    {"878", "2"}, {"35", "3"},
                                    {"10749", "4"}, {"53", "5"}, {"27", "6"},  {"99", "8"}};
        for (const auto& [id, index] : singles)
            QTest::addRow("id %s", id) << (QByteArray(R"([{"id": )") + id + R"(, "name": "x"}])") << QByteArray(index).toInt();
        // Id 12 has no mapping and is skipped, so 53 (index 5) wins over the later 28 (index 0).
        QTest::newRow("first mapped one wins, unmapped skipped")
            << QByteArray(R"([{"id": 12, "name": "Abenteuer"}, {"id": 53, "name": "Thriller"}, {"id": 28, "name": "Action"}])")
            << 5;
        QTest::newRow("only unmapped: Other")
            << QByteArray(R"([{"id": 16, "name": "Animation"}, {"id": 14, "name": "Fantasy"}])") << 9;
        // Only the id is matched: id 16 named "Action" still falls back to 9.
        QTest::newRow("the name does not count") << QByteArray(R"([{"id": 16, "name": "Action"}])") << 9;
        QTest::newRow("none") << QByteArray("[]") << 9;
    }
    void genre()
    {
        QFETCH(QByteArray, genres);
        QFETCH(int, index);
        QCOMPARE(TmdbFilmFields::genreIndexOf(array(genres)), index);
    }

    void fsk_data()
    {
        QTest::addColumn<QByteArray>("dates");
        QTest::addColumn<QString>("fsk");
        QTest::addColumn<bool>("usConverted"); // ratingToFSK ran (its yellow line)

        // German releases of type 3 win over those of other countries: DE "12" is taken although
        // US "R" comes first.
        QTest::newRow("German theatrical") << releaseDates({{"US", {{"R", 3}}}, {"DE", {{"12", 3}}}}) << "12" << false;
        QTest::newRow("German limited theatrical") << releaseDates({{"DE", {{"6", 2}}}}) << "6" << false;
        // Type 3 is preferred even when a release of another type comes first in the list: "16"
        // beats "18".
        QTest::newRow("German theatrical before an earlier other one")
            << releaseDates({{"DE", {{"18", 5}, {"16", 3}}}}) << "16" << false;
        // Empty certifications are skipped, so the type 5 release with "12" is the first German
        // one that counts.
        QTest::newRow("German premiere without, disc with")
            << releaseDates({{"DE", {{"", 1}, {"", 3}, {"12", 5}}}}) << "12" << false;
        // An empty or non-numeric German certification falls back to the US one, which is
        // converted (PG-13 gives 12, NC-17 gives 18) and logs the yellow line.
        QTest::newRow("German empty: US") << releaseDates({{"DE", {{"", 3}}}, {"US", {{"PG-13", 3}}}}) << "12" << true;
        QTest::newRow("German no number: US")
            << releaseDates({{"DE", {{"k.J.", 3}}}, {"US", {{"NC-17", 3}}}}) << "18" << true;
        // A US theatrical rating is preferred to a TV rating listed before it: PG gives "6", not
        // TV-MA's value.
        QTest::newRow("US theatrical before TV") << releaseDates({{"US", {{"TV-MA", 6}, {"PG", 3}}}}) << "6" << true;
        QTest::newRow("US only on TV") << releaseDates({{"US", {{"", 3}, {"TV-PG", 6}}}}) << "12" << true;
        // An unknown US rating still runs the conversion but gives "0". Other countries' ratings
        // are never used, and no answer at all also gives "0".
        QTest::newRow("US unknown rating") << releaseDates({{"US", {{"NR", 3}}}}) << "0" << true;
        QTest::newRow("other countries only") << releaseDates({{"FR", {{"U", 3}}}, {"GB", {{"15", 3}}}}) << "0" << false;
        QTest::newRow("no results") << QByteArray("{}") << "0" << false;
    }
    void fsk()
    {
        QFETCH(QByteArray, dates);
        QFETCH(QString, fsk);
        QFETCH(bool, usConverted);
        LogBook log(clock);
        QCOMPARE(TmdbFilmFields::fskOf(object(dates), log), fsk);
        QCOMPARE(logTextsOf(log, LogColour::Yellow), usConverted ? QStringList{"Konvertiere US-Rating in FSK Rating."} : QStringList());
    }

    void people_data()
    {
        QTest::addColumn<QByteArray>("credits");
        QTest::addColumn<QString>("director");
        QTest::addColumn<QString>("actors");

        // The cast is sorted by "order" and the first three are joined, so D (order 3) is dropped.
        // The director is the first crew member whose job is exactly "Director".
        QTest::newRow("cast by order, first director")
            << QByteArray(R"({"cast": [{"name": "C", "order": 2}, {"name": "A", "order": 0}, {"name": "D", "order": 3},
                                       {"name": "B", "order": 1}],
                              "crew": [{"name": "P", "job": "Producer"}, {"name": "X", "job": "Director"},
                                       {"name": "Y", "job": "Director"}]})")
            << "X"
            << "A, B, C";
        // The sort is stable: equal orders keep the list's order.
        QTest::newRow("equal orders keep list order")
            << QByteArray(R"({"cast": [{"name": "B", "order": 1}, {"name": "A", "order": 1}], "crew": []})") << ""
            << "B, A";
        QTest::newRow("two actors") << QByteArray(R"({"cast": [{"name": "A", "order": 0}, {"name": "B", "order": 1}]})")
                                    << "" << "A, B";
        // A "Co-Director" job does not count as director; missing "cast" and "crew" give empty
        // strings.
        QTest::newRow("no director, only a co-director")
            << QByteArray(R"({"cast": [], "crew": [{"name": "Z", "job": "Co-Director"}]})") << "" << "";
        QTest::newRow("nothing") << QByteArray("{}") << "" << "";
    }
    void people()
    {
        QFETCH(QByteArray, credits);
        QFETCH(QString, director);
        QFETCH(QString, actors);
        QCOMPARE(TmdbFilmFields::directorOf(object(credits)), director);
        QCOMPARE(TmdbFilmFields::actorsOf(object(credits)), actors);
    }

    void communityRating_data()
    {
        QTest::addColumn<QByteArray>("film");
        QTest::addColumn<int>("rating");
        QTest::newRow("7.43") << QByteArray(R"({"vote_average": 7.43, "vote_count": 120})") << 7;
        // The average is rounded half to even: 7.5 gives 8, 6.5 gives 6, and 6.51 gives 7.
        QTest::newRow("7.5 to even 8") << QByteArray(R"({"vote_average": 7.5, "vote_count": 120})") << 8;
        QTest::newRow("6.5 to even 6") << QByteArray(R"({"vote_average": 6.5, "vote_count": 120})") << 6;
        QTest::newRow("6.51") << QByteArray(R"({"vote_average": 6.51, "vote_count": 3})") << 7;
        QTest::newRow("10") << QByteArray(R"({"vote_average": 10, "vote_count": 1})") << 10;
        // With a zero or missing vote count the rating is 5, whatever the average says.
        QTest::newRow("no votes") << QByteArray(R"({"vote_average": 0, "vote_count": 0})") << 5;
        QTest::newRow("an average without votes") << QByteArray(R"({"vote_average": 9.0, "vote_count": 0})") << 5;
        QTest::newRow("no count") << QByteArray(R"({"vote_average": 8.0})") << 5;
    }
    void communityRating()
    {
        QFETCH(QByteArray, film);
        QFETCH(int, rating);
        QCOMPARE(TmdbFilmFields::communityRatingOf(object(film)), rating);
    }
};

QTEST_GUILESS_MAIN(TestTmdbFilmFields)
#include "test_tmdb_film_fields.moc"
