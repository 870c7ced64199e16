// Adding films in lookup mode through the new-film page of the real main
// window: the chosen online source, played by a loopback server, fills the
// fields, the user confirms, and the film is stored, or nothing is stored
// when the lookup finds nothing or fails.

#include "FilmPagesWorld.h"

#include "coversearch/CoverSearch.h"
#include "support/LoopbackHttpServer.h"
#include "support/Pictures.h"
#include "widgets/OnOffSlider.h"

#include <QTest>

namespace {

using Response = LoopbackHttpServer::Response;

QByteArray searchAnswer(const QList<int>& ids)
{
    QByteArray hits;
    for (const int id : ids)
        hits += "<eintrag><id>" + QByteArray::number(id) + "</id><titel>Matrix</titel></eintrag>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ofdbgw><status><rcode>0</rcode></status><resultat>" + hits
           + "</resultat></ofdbgw>";
}

const QByteArray MatrixDetails = R"(<?xml version="1.0" encoding="UTF-8"?>
<ofdbgw><status><rcode>0</rcode></status><resultat>
  <imdbid>0133093</imdbid><bewertung><note>7.5</note></bewertung><jahr>1999</jahr>
  <genre><titel>Science-Fiction</titel><titel>Action</titel></genre>
  <regie><person><name>Lana Wachowski</name></person></regie>
  <besetzung><person><name>Keanu Reeves</name></person><person><name>Laurence Fishburne</name></person></besetzung>
  <beschreibung>Ein Hacker erfährt die Wahrheit.</beschreibung>
</resultat></ofdbgw>)";

const QByteArray MatrixImdb = R"(<?xml version="1.0"?><movie><rated>R</rated><runtime><item>136 min</item></runtime></movie>)";

struct LookupWorld {
    LoopbackHttpServer server;
    FilmPagesWorld world{false, [](Database&) {}};

    LookupWorld()
    {
        Services& services = world.shell.services;
        for (int i = 0; i < BuildConfig::MirrorCount; ++i)
            services.config.ofdbMirrors[i] = server.address(QStringLiteral("/m%1").arg(i));
        services.config.imdbDataService = server.address(QStringLiteral("/imdb"));
        services.config.rottenTomatoesApi = server.address(QStringLiteral("/rt"));
        services.config.tmdbApi = server.address(QStringLiteral("/tmdb"));
        services.config.tmdbImages = server.address(QStringLiteral("/tmdbimg"));
        world.start();
        // Lookup mode: the switch on "Ein".
        world.control<OnOffSlider>("AdvSmoothSlider1")->setOn(true);
    }

    void add(const QString& title)
    {
        world.setText("EdTitel", title);
        world.control<QComboBox>("AdvSmoothComboBoxQUALI")->setCurrentIndex(1);
        world.control<QComboBox>("AdvSmoothComboBoxRATING")->setCurrentIndex(7);
        world.click("BitBtnAddMovie");
    }
    QStringList workingFiles() const
    {
        return QDir(world.shell.path(QString())).entryList({QStringLiteral("temp.*"), QStringLiteral("*.json")});
    }

    // Picks the source as the user does in AdvSmoothComboBoxINetMirror.
    void choose(int source)
    {
        world.control<QComboBox>("AdvSmoothComboBoxINetMirror")->setCurrentIndex(source);
        world.window()->AdvSmoothComboBoxINetMirrorItemClick(source);
    }
    QByteArray kelvoraIni() const { return world.shell.bytes(QStringLiteral("kelvora.ini")); }
    // No trace of the key in the log book or in any box.
    void keyNowhere(const QString& key) const
    {
        for (const QString& line : world.shell.logTexts())
            QVERIFY2(!line.contains(key), qPrintable(line));
        for (const QString& text : world.shell.scripted.dialogs.texts())
            QVERIFY2(!text.contains(key), qPrintable(text));
    }
};

const QString TmdbSearch = QStringLiteral("/tmdb/3/search/movie");
const QByteArray TmdbToken = "eyJhbGciOiJIUzI1NiJ9.eyJhdWQiOiJ3aW5kb3ctdGVzdCJ9.c2VjcmV0LXNpZ25hdHVyZQ";
const QByteArray TmdbNoHits = R"({"page": 1, "results": [], "total_results": 0})";

QString tmdbFixture(const char* name)
{
    return QStringLiteral(KELVORA_FIXTURES "/online/") + QLatin1String(name);
}

} // namespace

class TestEntryLookup : public QObject {
    Q_OBJECT

private slots:
    void confirmedOfdbFilmIsStored();
    void lookupWithoutHitsStoresNothing();
    void failedTransferEndsTheEntryWithItsError();
    void answerTextIsCleanedBeforeItIsStored();
    void pickingTheSourceAnnouncesIt();
    void confirmedTmdbFilmIsStoredWithTheKeyEntered();
    void refusedTmdbKeyIsAskedForAgain();
};

void TestEntryLookup::confirmedOfdbFilmIsStored()
{
    LookupWorld lookup;
    lookup.server.on(QStringLiteral("/m0/search/The+Matrix"), Response::ok(searchAnswer({4711})));
    lookup.server.on(QStringLiteral("/m0/movie/4711"), Response::ok(MatrixDetails));
    lookup.server.on(QStringLiteral("/imdb"), Response::ok(MatrixImdb));
    lookup.world.dialogs().answers.enqueue(true);

    lookup.add(QStringLiteral("The Matrix"));

    const QStringList texts = lookup.world.dialogs().texts();
    QCOMPARE(texts.value(0), QStringLiteral("Anzahl der Suchtreffer für Eingabe : 1"));
    QCOMPARE(texts.value(1), QStringLiteral("Korrektes Ergebnis für Eingabe \"The Matrix\" ?"));
    QCOMPARE(lookup.world.dialogs().unansweredQuestions, 0);
    QVERIFY(lookup.world.shell.logged(QStringLiteral("Füge Film der Datenbank hinzu."), LogColour::Green));

    const QList<QStringList> rows = lookup.world.table(QStringLiteral(
        "Titel, Genre, Erscheinungsjahr, Laufzeit, FSK, Regisseur, Schauspieler, Plot, Qualitaet, Bewertung, "
        "CommunityBewertung"));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first(), (QStringList{QStringLiteral("The Matrix"), QStringLiteral(" Science-Fiction "),
                                        QStringLiteral("1999"), QStringLiteral(" 02:16:00"), QStringLiteral("16"),
                                        QStringLiteral(" Lana Wachowski "),
                                        QStringLiteral(" Keanu Reeves, Laurence Fishburne "),
                                        QStringLiteral(" Ein Hacker erfährt die Wahrheit. "), QStringLiteral(" VHS "),
                                        QStringLiteral("8"), QStringLiteral("8")}));
    QCOMPARE(lookup.workingFiles(), QStringList());
    // The entry ends in manual mode, with the add button usable again.
    QVERIFY(lookup.world.control<QLineEdit>("EdJahr")->isEnabled());
    QVERIFY(!lookup.world.control<QComboBox>("AdvSmoothComboBoxINetMirror")->isEnabled());
    QVERIFY(lookup.world.control<QAbstractButton>("BitBtnAddMovie")->isEnabled());
}

void TestEntryLookup::lookupWithoutHitsStoresNothing()
{
    LookupWorld lookup;
    lookup.server.on(QStringLiteral("/m0/search/Nirgendwo"), Response::ok(searchAnswer({})));

    lookup.add(QStringLiteral("Nirgendwo"));

    // The hit count and nothing more: no question, no cover notice, no film.
    QCOMPARE(lookup.world.dialogs().texts(), QStringList{QStringLiteral("Anzahl der Suchtreffer für Eingabe : 0")});
    QCOMPARE(lookup.world.table().size(), 0);
    QVERIFY(!lookup.world.shell.logged(QStringLiteral("Füge Film der Datenbank hinzu."), LogColour::Green));
    QCOMPARE(lookup.workingFiles(), QStringList());
    QVERIFY(lookup.world.control<QLineEdit>("EdJahr")->isEnabled());
}

void TestEntryLookup::failedTransferEndsTheEntryWithItsError()
{
    LookupWorld lookup;
    lookup.world.control<QComboBox>("AdvSmoothComboBoxINetMirror")->setCurrentIndex(1);
    lookup.world.window()->AdvSmoothComboBoxINetMirrorItemClick(1);
    lookup.world.dialogs().shown.clear();
    lookup.server.on(QStringLiteral("/rt/api/public/v1.0/movies.json"), Response::status(503));

    lookup.add(QStringLiteral("Heat"));

    // A server error: the error becomes the question whether another source
    // should go on (TMDb, without a key, is skipped); no answer is a No.
    QCOMPARE(lookup.world.dialogs().shown.size(), 1);
    QCOMPARE(lookup.world.dialogs().shown.first().kind, QStringLiteral("question"));
    QCOMPARE(lookup.world.dialogs().shown.first().text,
             QStringLiteral("Unable to make an internet connection.Unable to find any movie informations.\n\r\n\r"
                            "Continue with Wikidata?"));
    QCOMPARE(lookup.world.table().size(), 0);
    QCOMPARE(lookup.workingFiles(), QStringList());
    QVERIFY(lookup.world.control<QLineEdit>("EdJahr")->isEnabled());
    QVERIFY(lookup.world.control<QAbstractButton>("BitBtnAddMovie")->isEnabled());
}

// An answer's control characters, direction overrides and byte-order marks
// never reach the stored record; the plot keeps its line breaks.
void TestEntryLookup::answerTextIsCleanedBeforeItIsStored()
{
    LookupWorld lookup;
    lookup.choose(1);
    lookup.world.dialogs().shown.clear();
    lookup.server.on(QStringLiteral("/rt/api/public/v1.0/movies.json"), Response::ok(R"({"total": 1, "movies": [
        {"id": "9414", "title": "Heat", "year": 1995, "mpaa_rating": "R", "runtime": 170,
         "synopsis": "\ufeffA heist\u0007 goes\r\nwrong.\u202e",
         "abridged_cast": [{"name": "Al\u001b[31m Pacino"}, {"name": "Robert\u2066 De Niro"}, {"name": "Val Kilmer"}]}]})"));
    lookup.server.on(QStringLiteral("/rt/api/public/v1.0/movies/9414.json"), Response::ok(R"({"genres": ["Drama"],
        "abridged_directors": [{"name": "Mi\u0001\u0002chael\u0007 Ma\u0008nn\u000b\u000c\u001b\u202e\ufeff"}]})"));
    lookup.world.dialogs().answers.enqueue(true);

    lookup.add(QStringLiteral("Heat"));

    const QList<QStringList> rows = lookup.world.table(QStringLiteral("Regisseur, Schauspieler, Plot"));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first(), (QStringList{QStringLiteral(" Michael Mann "),
                                        QStringLiteral(" Al[31m Pacino, Robert De Niro, Val Kilmer "),
                                        QStringLiteral(" A heist goes\nwrong. ")}));
}

void TestEntryLookup::pickingTheSourceAnnouncesIt()
{
    LookupWorld lookup;
    TMainForm* window = lookup.world.window();

    window->AdvSmoothComboBoxINetMirrorItemClick(1);
    QCOMPARE(window->onlineSource(), 1);
    QVERIFY(lookup.world.shell.logged(QStringLiteral("RottenTomatoes bietet sich NUR FÜR Englischsprachige Filme an !"),
                                      LogColour::Yellow));
    QCOMPARE(lookup.world.shell.scripted.desktop.beeps, 1);
    QCOMPARE(lookup.world.dialogs().shown.size(), 1);
    QCOMPARE(lookup.world.dialogs().shown.first().kind, QStringLiteral("box"));

    window->AdvSmoothComboBoxINetMirrorItemClick(0);
    QCOMPARE(window->onlineSource(), 0);
    QVERIFY(lookup.world.shell.logged(QStringLiteral("Verwende OFDB Internet Skarnel."), LogColour::Yellow));
    QCOMPARE(lookup.world.dialogs().shown.size(), 1);
}

// TMDb, the third source: picked without a key, it asks for one and keeps
// it in kelvora.ini; the film taken is stored with every field.
void TestEntryLookup::confirmedTmdbFilmIsStoredWithTheKeyEntered()
{
    LookupWorld lookup;
    auto* sources = lookup.world.control<QComboBox>("AdvSmoothComboBoxINetMirror");
    QCOMPARE(sources->count(), 4);
    QCOMPARE(sources->itemText(2), QStringLiteral("TMDb"));
    QCOMPARE(sources->itemText(3), QStringLiteral("Wikidata"));
    lookup.world.dialogs().typedTexts.enqueue(QString::fromLatin1(TmdbToken));
    lookup.choose(2);
    QCOMPARE(lookup.world.window()->onlineSource(), 2);
    QVERIFY(lookup.world.shell.logged(QStringLiteral("Verwende TMDb (The Movie Database) Internet Skarnel."),
                                      LogColour::Yellow));
    QCOMPARE(lookup.kelvoraIni(), "[Keys]\r\nTmdbApiKey=" + TmdbToken + "\r\n");
    lookup.world.dialogs().shown.clear();

    lookup.server.on(TmdbSearch, Response::file(tmdbFixture("tmdb_search_matrix.json")));
    lookup.server.on(QStringLiteral("/tmdb/3/movie/604"), Response::file(tmdbFixture("tmdb_movie_604.json")));
    const QByteArray poster = jpeg(50, 75);
    lookup.server.on(QStringLiteral("/tmdbimg/t/p/w500/9TGHDvWrqKBzwDxDodHYXEmOE6J.jpg"), Response::ok(poster));
    lookup.world.dialogs().answers << false << true;
    // Online by now: the cover search follows the add.
    lookup.world.shell.scripted.online.online = true;
    lookup.add(QStringLiteral("The Matrix"));
    QVERIFY(lookup.world.window()->coverSearch().wait(60000));
    QCoreApplication::processEvents();

    const QStringList texts = lookup.world.dialogs().texts();
    QCOMPARE(texts.value(0), QStringLiteral("No. of Results = 3"));
    QCOMPARE(texts.value(2), QStringLiteral("Is this the correct result for \"The Matrix\" ?\n\r\n\rTitle : Matrix "
                                            "Reloaded\n\rOriginal title : The Matrix Reloaded\n\rYear : 2003"));
    QCOMPARE(lookup.world.dialogs().unansweredQuestions, 0);
    const QList<LoopbackHttpServer::Request> requests =
        lookup.server.requestsTo(TmdbSearch) + lookup.server.requestsTo(QStringLiteral("/tmdb/3/movie/604"));
    QCOMPARE(requests.size(), 2);
    for (const LoopbackHttpServer::Request& request : requests) {
        QCOMPARE(request.header("Authorization"), "Bearer " + TmdbToken);
        QVERIFY2(request.query.contains(QLatin1String("language=en-US")), qPrintable(request.query));
    }

    const QList<QStringList> rows = lookup.world.table(QStringLiteral(
        "Genre, Erscheinungsjahr, Laufzeit, FSK, Regisseur, Schauspieler, Plot, Qualitaet, Bewertung, "
        "CommunityBewertung"));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first(), (QStringList{QStringLiteral(" Action "), QStringLiteral("2003"), QStringLiteral(" 02:18:00"),
                                        QStringLiteral("16"), QStringLiteral(" Lana Wachowski "),
                                        QStringLiteral(" Keanu Reeves, Laurence Fishburne, Carrie-Anne Moss "),
                                        QStringLiteral(" Neo und die Rebellen verteidigen Zion. "),
                                        QStringLiteral(" VHS "), QStringLiteral("8"), QStringLiteral("8")}));
    QCOMPARE(lookup.workingFiles(), QStringList());
    lookup.keyNowhere(QString::fromLatin1(TmdbToken));
    // The poster became the cover; the image search was not asked.
    QCOMPARE(lookup.world.shell.bytes(QStringLiteral("cover/The Matrix.jpg")), poster);
    // Where the posters are, asked of TMDb once (not served here: TmdbImages and w500).
    QCOMPARE(lookup.server.requestsTo(QStringLiteral("/tmdb/3/configuration")).size(), 1);
    QCOMPARE(lookup.server.requests().size(), 4);
}

// A key TMDb refuses ends the add with a box that says how to change it;
// the next add asks for a new key, stores it and sends it.
void TestEntryLookup::refusedTmdbKeyIsAskedForAgain()
{
    LookupWorld lookup;
    lookup.world.shell.services.config.tmdbApiKey = QStringLiteral("0f1e2d3c4b5a69788796a5b4c3d2e1f0");
    lookup.choose(2);
    lookup.world.dialogs().shown.clear();
    lookup.server.on(TmdbSearch, QList<Response>{Response::status(401, "{\"status_code\":7,\"success\":false}"),
                                                 Response::ok(TmdbNoHits)});

    lookup.add(QStringLiteral("Heat"));
    QCOMPARE(lookup.world.dialogs().shown.size(), 1);
    QCOMPARE(lookup.world.dialogs().shown.first().kind, QStringLiteral("error"));
    QVERIFY2(lookup.world.dialogs().shown.first().text.startsWith(QLatin1String("TMDb refused the API key (HTTP 401).")),
             qPrintable(lookup.world.dialogs().shown.first().text));
    QCOMPARE(lookup.world.table().size(), 0);
    QCOMPARE(lookup.workingFiles(), QStringList());
    QVERIFY(lookup.world.control<QAbstractButton>("BitBtnAddMovie")->isEnabled());

    lookup.world.dialogs().shown.clear();
    lookup.world.dialogs().typedTexts.enqueue(QStringLiteral("ffeeddccbbaa99887766554433221100"));
    lookup.world.control<OnOffSlider>("AdvSmoothSlider1")->setOn(true);
    lookup.add(QStringLiteral("Heat"));
    QCOMPARE(lookup.world.dialogs().shown.first().kind, QStringLiteral("text question"));
    QCOMPARE(lookup.kelvoraIni(), QByteArray("[Keys]\r\nTmdbApiKey=ffeeddccbbaa99887766554433221100\r\n"));
    QVERIFY(lookup.server.requests().last().query.endsWith(QLatin1String("api_key=ffeeddccbbaa99887766554433221100")));
    lookup.keyNowhere(QStringLiteral("0f1e2d3c4b5a69788796a5b4c3d2e1f0"));
    lookup.keyNowhere(QStringLiteral("ffeeddccbbaa99887766554433221100"));
}

QTEST_MAIN(TestEntryLookup)
#include "test_entry_lookup.moc"
