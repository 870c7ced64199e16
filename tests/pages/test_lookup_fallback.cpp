// The lookup mode of the real main window beyond one source: a source that
// is down offers the next one, a lookup that never gets an answer can be
// cancelled, and the chosen source is there again at the next start. No key
// is set anywhere, as for a new user; the described services are closed
// ports, Wikidata and Wikipedia are loopback servers with real answers' shapes.

#include "FilmPagesWorld.h"

#include "sourcelist/FilmSources.h"
#include "support/LoopbackHttpServer.h"
#include "support/WikidataHeat.h"
#include "widgets/OnOffSlider.h"
#include "sourcelist/ChosenFilmSource.h"

#include <QApplication>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QTimer>

namespace {

using Response = LoopbackHttpServer::Response;

// The server serves this path under the "/wd" address given to wikidataApi below.
const QString ApiPath = QStringLiteral("/wd/w/api.php");

// server is declared before world, so it exists while the world is configured and is destroyed
// only after the world.
struct FallbackWorld {
    LoopbackHttpServer server;
    FilmPagesWorld world;

    // world.start() runs only at the end, after the settings file and every service address are
    // set, so the start reads them.
    explicit FallbackWorld(const QByteArray& rememberedSource = {}) : world(false, [](Database&) {})
    {
        // An empty argument writes no Lookup section, and the start keeps its default source.
        if (!rememberedSource.isEmpty())
            appendToSettings("[Lookup]\r\nSource=" + rememberedSource + "\r\n");
        Services& services = world.shell.services;
        // One unreachable address, without a trailing slash, stands for every service that should
        // fail to connect.
        const QString closed = LoopbackHttpServer::unreachableUrl(QString()).toString(QUrl::StripTrailingSlash);
        // Every mirror is closed, so no OFDB mirror can answer.
        for (int i = 0; i < BuildConfig::MirrorCount; ++i)
            services.config.ofdbMirrors[i] = closed;
        services.config.imdbDataService = closed;
        services.config.rottenTomatoesApi = closed;
        services.config.tmdbApi = closed;
        // Without a TMDb key there is no TMDb question. The closed-ports test gets exactly two
        // fallback questions.
        services.config.tmdbApiKey.clear();
        services.config.wikidataApi = server.address(QStringLiteral("/wd"));
        services.config.wikipediaDe = server.address(QStringLiteral("/de"));
        services.config.wikipediaEn = server.address(QStringLiteral("/en"));
        services.config.imageSearch = closed;
        // Wikidata and both Wikipedias answer from this loopback server, and only with what
        // serveWikidataHeat registers.
        serveWikidataHeat(server);
        world.start();
        // The slider is switched on only after the start.
        world.control<OnOffSlider>("AdvSmoothSlider1")->setOn(true);
    }

    void appendToSettings(const QByteArray& lines)
    {
        // Append keeps the entries already in the file; the remembered source is added after them.
        QFile file(world.shell.path(QStringLiteral("settings.ini")));
        QVERIFY(file.open(QIODevice::Append));
        file.write(lines);
    }

    void add(const QString& title)
    {
        world.setText("EdTitel", title);
        // Quality and rating are chosen before the click, so each add runs with them set.
        world.control<QComboBox>("AdvSmoothComboBoxQUALI")->setCurrentIndex(1);
        world.control<QComboBox>("AdvSmoothComboBoxRATING")->setCurrentIndex(7);
        world.click("BitBtnAddMovie");
    }
    void choose(const QString& name)
    {
        // The name must be one that filmSources() knows, since its result is dereferenced
        // directly.
        const int index = *filmSources().named(name);
        world.control<QComboBox>("AdvSmoothComboBoxINetMirror")->setCurrentIndex(index);
        // The item-click handler is called directly, as a user's pick would trigger it. The boxes
        // it raises are then cleared, so tests count only those of the add.
        world.window()->findChild<ChosenFilmSource*>()->AdvSmoothComboBoxINetMirrorItemClick(index);
        world.dialogs().shown.clear();
    }
    QList<ScriptedDialogs::Shown> questions() const
    {
        // Only boxes of kind "question" are kept; error and other boxes are dropped.
        QList<ScriptedDialogs::Shown> asked;
        for (const ScriptedDialogs::Shown& box : world.shell.scripted.dialogs.shown)
            if (box.kind == QLatin1String("question"))
                asked << box;
        return asked;
    }
};

// The expected stored row built from the served Heat answer, with the title padded to eleven
// characters.
const QStringList HeatRow{QStringLiteral("Heat       "), QStringLiteral(" Thriller "), QStringLiteral("1995"),
                          QStringLiteral(" 02:50:00"), QStringLiteral("16"), QStringLiteral(" Michael Mann "),
                          QStringLiteral(" Robert De Niro, Al Pacino, Val Kilmer "), QStringLiteral("5")};
// The column order matches HeatRow entry by entry.
const QString RowColumns =
    QStringLiteral("Titel, Genre, Erscheinungsjahr, Laufzeit, FSK, Regisseur, Schauspieler, CommunityBewertung");

} // namespace

class TestLookupFallback : public QObject {
    Q_OBJECT

private slots:
    void closedSourcesLeadToWikidata();
    void answeringNoEndsTheAdd();
    void refusalIsNoReasonToGoOn();
    void cancelEndsALookupThatNeverAnswers_data();
    void cancelEndsALookupThatNeverAnswers();
    void chosenSourceIsRememberedForTheNextStart();
};

// OFDB (the default) and Rotten Tomatoes are closed ports and TMDb has no
// key: two questions, then Wikidata finds the film, and it is stored.
void TestLookupFallback::closedSourcesLeadToWikidata()
{
    FallbackWorld lookup;
    // Answers are consumed in order: go on to Rotten Tomatoes, go on to Wikidata, accept the found
    // film.
    lookup.world.dialogs().answers << true << true << true; // RT, Wikidata, the film

    lookup.add(QStringLiteral("Heat"));

    const QList<ScriptedDialogs::Shown> asked = lookup.questions();
    QCOMPARE(asked.size(), 3);
    // QVERIFY2 prints the whole question if its start differs.
    QVERIFY2(asked[0].text.startsWith(QStringLiteral("Keine Verbindung zu OFDB: ")), qPrintable(asked[0].text));
    QVERIFY(asked[0].text.endsWith(QStringLiteral("\n\r\n\rContinue with RottenTomatoes?")));
    QVERIFY2(asked[1].text.startsWith(QStringLiteral("Unable to make an internet connection.")), qPrintable(asked[1].text));
    QVERIFY(asked[1].text.endsWith(QStringLiteral("\n\r\n\rContinue with Wikidata?")));
    QVERIFY(asked[2].text.contains(QStringLiteral("Director : Michael Mann")));

    // The film is stored once, with every listed column as HeatRow expects.
    const QList<QStringList> rows = lookup.world.table(RowColumns);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first(), HeatRow);
    QVERIFY(lookup.world.table(QStringLiteral("Plot")).first().first().contains(QStringLiteral("Kriminalfilm von Michael Mann")));
    QVERIFY(lookup.world.shell.logged(QStringLiteral("Movie data taken from Wikidata."), LogColour::Green));
    QVERIFY(lookup.world.control<QLineEdit>("EdJahr")->isEnabled());
}

void TestLookupFallback::answeringNoEndsTheAdd()
{
    FallbackWorld lookup;
    // One No, to the first question about continuing after OFDB.
    lookup.world.dialogs().answers << false;

    lookup.add(QStringLiteral("Heat"));

    QCOMPARE(lookup.questions().size(), 1);
    // The single box shown is that question itself.
    QCOMPARE(lookup.world.dialogs().shown.size(), 1); // no error box after the No
    QCOMPARE(lookup.world.table().size(), 0);
    // The failure is in the log book, though only a question said it.
    const QString failed = QStringLiteral("Lookup at OFDB failed: Keine Verbindung zu OFDB: ");
    bool logged = false;
    for (const QString& line : lookup.world.shell.logTexts())
        logged |= line.startsWith(failed);
    QVERIFY(logged);
    // No request reached the loopback server, so the No stopped the chain before Wikidata.
    QVERIFY(lookup.server.requests().isEmpty());
    QVERIFY(lookup.world.control<QAbstractButton>("BitBtnAddMovie")->isEnabled());
}

// A service that answers, but refuses (here: Wikidata with 403), ends the add
// with its error as before; no other source is offered.
void TestLookupFallback::refusalIsNoReasonToGoOn()
{
    FallbackWorld lookup;
    lookup.choose(QStringLiteral("Wikidata"));
    // Wikidata answers, but with 403 and an error body.
    lookup.server.on(ApiPath, Response::status(403, R"({"error":{"code":"forbidden"}})"));

    lookup.add(QStringLiteral("Heat"));

    // A refusal asks no question, unlike the closed ports above.
    QCOMPARE(lookup.questions().size(), 0);
    QCOMPARE(lookup.world.dialogs().shown.size(), 1);
    QCOMPARE(lookup.world.dialogs().shown.first().kind, QStringLiteral("error"));
    QCOMPARE(lookup.world.dialogs().shown.first().text, QStringLiteral("Wikidata refused the request (HTTP 403)."));
    QVERIFY(lookup.world.shell.logged(QStringLiteral("Lookup at Wikidata failed: Wikidata refused the request (HTTP 403)."),
                                      LogColour::Red));
    QCOMPARE(lookup.world.table().size(), 0);
}

void TestLookupFallback::cancelEndsALookupThatNeverAnswers_data()
{
    // false clicks the Cancel button; true fires the page's Escape shortcut.
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancel button") << false;
    QTest::newRow("Escape on the page") << true;
}

void TestLookupFallback::cancelEndsALookupThatNeverAnswers()
{
    QFETCH(bool, escape);
    FallbackWorld lookup;
    lookup.choose(QStringLiteral("Wikidata"));
    // The request is accepted but never answered, so only cancelling ends the lookup.
    lookup.server.on(ApiPath, Response::silent());
    // Year and plot are typed before the add, to check later that cancelling puts them back.
    lookup.world.setText("EdJahr", QStringLiteral("1977"));
    lookup.world.setText("MemoPlot", QStringLiteral("typed before"));
    auto* cancel = lookup.world.control<QPushButton>("BtnCancelLookup");
    // The Cancel button is hidden until a lookup runs.
    QVERIFY(cancel->isHidden());
    QCOMPARE(cancel->text(), QStringLiteral("Cancel"));

    bool shownDuringLookup = false;
    // In the button row this starts true, so the check on the shortcut below applies only to the
    // Escape row.
    bool escapeBound = !escape;
    // The shortcut is looked for on the page that holds the title field.
    QWidget* page = lookup.world.control<QLineEdit>("EdTitel")->parentWidget();
    // Once the request is on its way, the user cancels.
    const auto cancelWhenAsked = [&] {
        // The user waits until the server has seen the request, so the cancel hits a running
        // lookup.
        if (lookup.server.requests().isEmpty())
            return false;
        // The button's state is recorded while the lookup is still running.
        shownDuringLookup = cancel->isVisible() || !cancel->isHidden();
        if (escape) {
            auto* shortcut = page->findChild<QShortcut*>(QStringLiteral("EscapeCancelsLookup"));
            // WidgetWithChildrenShortcut makes Escape work while focus is anywhere inside the
            // page.
            escapeBound = shortcut && shortcut->key() == QKeySequence(Qt::Key_Escape)
                          && shortcut->context() == Qt::WidgetWithChildrenShortcut;
            if (shortcut)
                emit shortcut->activated();
        } else {
            cancel->click();
        }
        return true;
    };
    // The timer fires while add() is still running, which it can only do because the lookup keeps
    // events flowing while it waits. Without the cancel, the silent server would never end the
    // add.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        if (cancelWhenAsked())
            poll.stop();
    });
    poll.start(10);

    lookup.add(QStringLiteral("Heat"));

    QVERIFY(shownDuringLookup);
    QVERIFY(escapeBound);
    // After the cancel the button is hidden again.
    QVERIFY(cancel->isHidden());
    QCOMPARE(lookup.world.table().size(), 0);
    QVERIFY(lookup.world.dialogs().shown.isEmpty());
    QVERIFY(lookup.world.shell.logged(QStringLiteral("Lookup cancelled. Nothing was stored."), LogColour::Yellow));
    // The page as before the add, in manual mode.
    QCOMPARE(lookup.world.control<QLineEdit>("EdJahr")->text(), QStringLiteral("1977"));
    QCOMPARE(lookup.world.control<QPlainTextEdit>("MemoPlot")->toPlainText(), QStringLiteral("typed before"));
    QCOMPARE(lookup.world.control<QLineEdit>("EdTitel")->text(), QStringLiteral("Heat"));
    QVERIFY(lookup.world.control<QLineEdit>("EdJahr")->isEnabled());
    QVERIFY(lookup.world.control<QAbstractButton>("BitBtnAddMovie")->isEnabled());
}

void TestLookupFallback::chosenSourceIsRememberedForTheNextStart()
{
    // The inner scope destroys the first world before the next is built. The source reaches the
    // next world only through its constructor argument.
    QByteArray remembered;
    {
        FallbackWorld first;
        QCOMPARE(first.world.control<QComboBox>("AdvSmoothComboBoxINetMirror")->currentText(), QStringLiteral("OFDB"));
        first.choose(QStringLiteral("Wikidata"));
        // Choosing a source writes it at once to the Lookup section.
        QCOMPARE(first.world.shell.setting(QStringLiteral("Lookup"), QStringLiteral("Source")), QStringLiteral("Wikidata"));
        // The five entries of the file stay as they were.
        QCOMPARE(first.world.shell.setting(QStringLiteral("Language"), QStringLiteral("LastUsed")), QStringLiteral("English"));
        remembered = first.world.shell.setting(QStringLiteral("Lookup"), QStringLiteral("Source")).toUtf8();
    }
    // The next world appends the remembered source to its settings before its start.
    FallbackWorld next(remembered);
    QCOMPARE(next.world.control<QComboBox>("AdvSmoothComboBoxINetMirror")->currentText(), QStringLiteral("Wikidata"));
    next.world.dialogs().answers << true;
    next.add(QStringLiteral("Heat"));
    // Straight to Wikidata: only the film's question.
    QCOMPARE(next.questions().size(), 1);
    QCOMPARE(next.world.table(RowColumns).value(0), HeatRow);

    // A name that is no source (an edited file) selects the default without a word.
    FallbackWorld edited("IMDb");
    // An unknown name falls back to OFDB and raises no dialog.
    QCOMPARE(edited.world.control<QComboBox>("AdvSmoothComboBoxINetMirror")->currentText(), QStringLiteral("OFDB"));
    QVERIFY(edited.world.dialogs().shown.isEmpty());
}

QTEST_MAIN(TestLookupFallback)
#include "test_lookup_fallback.moc"
