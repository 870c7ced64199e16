// Adding films in lookup mode through the new-film page of the real main
// window: the chosen online source, played by a loopback server, fills the
// fields, the user confirms, and the film is stored, or nothing is stored
// when the lookup finds nothing or fails.

#include "FilmPagesWorld.h"

#include "support/LoopbackHttpServer.h"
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
};

} // namespace

class TestEntryLookup : public QObject {
    Q_OBJECT

private slots:
    void confirmedOfdbFilmIsStored();
    void lookupWithoutHitsStoresNothing();
    void failedTransferEndsTheEntryWithItsError();
    void pickingTheSourceAnnouncesIt();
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

    QCOMPARE(lookup.world.dialogs().shown.size(), 1);
    QCOMPARE(lookup.world.dialogs().shown.first().kind, QStringLiteral("error"));
    QCOMPARE(lookup.world.dialogs().shown.first().text,
             QStringLiteral("Unable to make an internet connection.Unable to find any movie informations."));
    QCOMPARE(lookup.world.table().size(), 0);
    QCOMPARE(lookup.workingFiles(), QStringList());
    QVERIFY(lookup.world.control<QLineEdit>("EdJahr")->isEnabled());
    QVERIFY(lookup.world.control<QAbstractButton>("BitBtnAddMovie")->isEnabled());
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

QTEST_MAIN(TestEntryLookup)
#include "test_entry_lookup.moc"
