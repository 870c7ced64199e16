// TMDb beyond the title search: an entry typed as an IMDb id is found by
// that id, and posters are downloaded from where TMDb's configuration says,
// asked once per run, with [Servers] TmdbImages and w500 when it cannot say.

#include "OnlineWorld.h"
#include "lookup/tmdb/TmdbAccess.h"
#include "lookup/tmdb/TmdbLookup.h"
#include "lookup/tmdb/TmdbPosters.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using Response = LoopbackHttpServer::Response;
// Lets a QTest data column hold whole HTTP responses for the poster-configuration rows.
Q_DECLARE_METATYPE(LoopbackHttpServer::Response)

class TestTmdbFindAndPosters : public QObject {
    Q_OBJECT
private slots:
    // The configuration is asked only once per run, so it is forgotten before each test; otherwise
    // a row would reuse the answer from an earlier row.
    void init() { TmdbPosters::forgetConfiguration(); }

    void imdbIdIsLookedUpById()
    {
        OnlineWorld world;
        world.server.on(QStringLiteral("/tmdb/3/find/tt0133093"),
                        Response::file(QStringLiteral(KELVORA_FIXTURES "/online/tmdb_find_tt0133093.json")));
        world.server.on(QStringLiteral("/tmdb/3/movie/603"),
                        Response::file(QStringLiteral(KELVORA_FIXTURES "/online/tmdb_movie_604.json")));
        world.answer({true});
        TmdbLookup lookup(world.context, world.view);
        QVERIFY(lookup.fillEntryFields(QStringLiteral("tt0133093")));
        const QList<LoopbackHttpServer::Request> requests = world.server.requests();
        QCOMPARE(requests.size(), 2);
        // A find request by IMDb id names the external source and the German language; the key
        // comes last in the query.
        QCOMPARE(requests[0].target, QByteArray("/tmdb/3/find/tt0133093?external_source=imdb_id&language=de-DE"
                                                "&api_key=0fabf4db4fc9e28984e52b5d08b5f9df"));
        QCOMPARE(world.scripted.dialogs.texts().value(0), QStringLiteral("Anzahl der Suchtreffer für Eingabe : 1"));
        QVERIFY(world.scripted.dialogs.texts().value(1).contains(QStringLiteral("Originaltitel : The Matrix")));
    }

    void onlyAnImdbIdIsOne_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("imdbId");
        QTest::newRow("tt0113277") << "tt0113277" << true;
        // Surrounding blanks are ignored. From seven to at least ten digits after "tt" count as an
        // id; six digits, or any other text, do not.
        QTest::newRow("with blanks") << " tt0113277 " << true;
        QTest::newRow("ten digits") << "tt1234567890" << true;
        QTest::newRow("too short") << "tt011327" << false;
        QTest::newRow("a title") << "tt Heat" << false;
        // Text after the digits, like a path, makes it no id, so the typed entry cannot put extra
        // path segments into the find route.
        QTest::newRow("path in it") << "tt0113277/../x" << false;
    }
    void onlyAnImdbIdIsOne()
    {
        QFETCH(QString, typed);
        QFETCH(bool, imdbId);
        QCOMPARE(TmdbAccess::isImdbId(typed), imdbId);
    }

    void posterAddressFromTheConfiguration_data()
    {
        QTest::addColumn<Response>("configuration");
        QTest::addColumn<QString>("expected"); // with %1 for the server's address
        // With "w500" listed the address uses it. Without it, the widest size below it is taken:
        // w342 rather than w92, and never w780.
        const QByteArray sizes = "\"poster_sizes\": [\"w92\", \"w154\", \"w185\", \"w342\", \"w500\", \"w780\", \"original\"]";
        QTest::newRow("configured") << Response::ok("{\"images\": {\"secure_base_url\": \"%1/cdn/t/p/\", " + sizes + "}}")
                                    << "%1/cdn/t/p/w500/abc.jpg";
        QTest::newRow("no w500: the widest below") << Response::ok("{\"images\": {\"secure_base_url\": \"%1/cdn/p/\", \"poster_sizes\": [\"w92\", \"w342\", \"w780\"]}}")
                                                   << "%1/cdn/p/w342/abc.jpg";
        // An error status, a non-JSON body or a base that is not a web address all fall back to
        // the images server at /tmdbimg/t/p/ with w500.
        QTest::newRow("service down") << Response::status(503) << "%1/tmdbimg/t/p/w500/abc.jpg";
        QTest::newRow("no JSON") << Response::ok("<html/>") << "%1/tmdbimg/t/p/w500/abc.jpg";
        QTest::newRow("base that is no web address") << Response::ok("{\"images\": {\"secure_base_url\": \"file:///etc/\", " + sizes + "}}")
                                                     << "%1/tmdbimg/t/p/w500/abc.jpg";
    }

    void posterAddressFromTheConfiguration()
    {
        QFETCH(Response, configuration);
        QFETCH(QString, expected);
        OnlineWorld world;
        const QString base = world.server.address(QString());
        // Puts the loopback server's address into the body, so a configured base points back at
        // this server.
        configuration.body.replace("%1", base.toUtf8());
        world.server.on(QStringLiteral("/tmdb/3/configuration"), configuration);
        QCOMPARE(TmdbPosters::posterAddress(world.services, QStringLiteral("/abc.jpg"), true), expected.arg(base));
        // Once per run: the next poster asks nothing.
        QCOMPARE(TmdbPosters::posterAddress(world.services, QStringLiteral("/def.jpg"), true),
                 QString(expected).replace(QStringLiteral("abc"), QStringLiteral("def")).arg(base));
        QCOMPARE(world.server.requestsTo(QStringLiteral("/tmdb/3/configuration")).size(), 1);
        // A poster path that climbs with ".." gives an empty address instead of a URL.
        QCOMPARE(TmdbPosters::posterAddress(world.services, QStringLiteral("/../x.jpg"), true), QString());
    }

    // Wikidata's films with a TMDb id get TMDb's poster, asked with the user's key only.
    void posterOfAFilmById()
    {
        OnlineWorld world;
        world.server.on(QStringLiteral("/tmdb/3/movie/949"), Response::ok("{\"id\": 949, \"poster_path\": \"/heat.jpg\"}"));
        const QString base = world.server.address(QString());
        // The film's poster_path is placed under the fallback images base with w500, since no
        // configuration is routed here.
        QCOMPARE(TmdbPosters::posterOfFilm(world.services, 949, true), base + QStringLiteral("/tmdbimg/t/p/w500/heat.jpg"));
        // Film id 0 gives an empty address.
        QCOMPARE(TmdbPosters::posterOfFilm(world.services, 0, true), QString());
        world.services.config.tmdbApiKey.clear();
        const qsizetype asked = world.server.requests().size();
        QCOMPARE(TmdbPosters::posterOfFilm(world.services, 949, true), QString());
        // Without a key, no request is made at all, and the result is empty.
        QCOMPARE(world.server.requests().size(), asked);
    }
};

QTEST_GUILESS_MAIN(TestTmdbFindAndPosters)
#include "test_tmdb_find_and_posters.moc"
