// The Wikidata source against loopback stand-ins for Wikidata and Wikipedia:
// one film looked up end to end (search, film items, labels, summary), in
// requests and milliseconds; and in the real window, the time from a click
// on Cancel during a lookup whose server never answers to the page back in
// manual mode.

#include "pages/FilmPagesWorld.h"

#include "support/BenchMeasure.h"
#include "support/LoopbackHttpServer.h"
#include "support/WikidataHeat.h"
#include "support/ScriptedContext.h"

#include "sourcelist/FilmSources.h"
#include "lookup/LookupView.h"
#include "lookup/wikidata/WikidataLookup.h"
#include "widgets/OnOffSlider.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using Response = LoopbackHttpServer::Response;

namespace {

constexpr int LookupRuns = 15;
constexpr int CancelRuns = 5;


// Sends the Wikidata API and both Wikipedia addresses to the one loopback server, told apart only
// by the path prefixes /wd, /de and /en.
void pointAt(BuildConfig& config, const LoopbackHttpServer& server)
{
    config.wikidataApi = server.address(QStringLiteral("/wd"));
    config.wikipediaDe = server.address(QStringLiteral("/de"));
    config.wikipediaEn = server.address(QStringLiteral("/en"));
}

// A lookup view without a window: it keeps only the status text, which it must hand back when
// asked, and drops details, retries and label visibility.
class QuietView final : public LookupView {
public:
    void showDetails(const FilmDetails&) override {}
    void setStatusText(const QString& text) override { status_ = text; }
    QString statusText() const override { return status_; }
    void setRetriesText(const QString&) override {}
    void setStatusLabelsVisible(bool) override {}

private:
    QString status_;
};

void wikidataLookup()
{
    LoopbackHttpServer server;
    serveWikidataHeat(server);
    std::vector<double> requests;
    // Each run builds a new context, view and lookup, so no cache or count carries over from the
    // run before; only the server is shared.
    const Timing timing = medianMs(LookupRuns, [&] {
        ScriptedContext world;
        pointAt(world.services.config, server);
        // Answers yes to the one dialog the lookup may ask, so the run never waits on a person.
        world.scripted.dialogs.answers.enqueue(true);
        QuietView view;
        WikidataLookup lookup(world.context, view);
        if (!lookup.fillEntryFields(QStringLiteral("Heat")))
            qFatal("the film was not found");
        // The request count is gathered per run and reported as its median beside the median time.
        requests.push_back(lookup.requestCount());
    });
    printBench("wikidata_lookup_requests", median(requests), "requests", 0);
    printBench("wikidata_lookup_ms", timing.wallMs, "ms");
}

void cancelToManualMode()
{
    std::vector<double> times;
    for (int run = 0; run < CancelRuns; ++run) {
        LoopbackHttpServer server;
        // The Wikidata API never answers, so the lookup stays waiting until Cancel ends it.
        server.on(QStringLiteral("/wd/w/api.php"), Response::silent());
        FilmPagesWorld world(false, [](Database&) {});
        pointAt(world.shell.services.config, server);
        world.start();
        world.control<OnOffSlider>("AdvSmoothSlider1")->setOn(true);
        const int wikidata = *filmSources().named(QStringLiteral("Wikidata"));
        world.control<QComboBox>("AdvSmoothComboBoxINetMirror")->setCurrentIndex(wikidata);
        world.window()->AdvSmoothComboBoxINetMirrorItemClick(wikidata);

        QElapsedTimer sinceClick;
        QTimer poll;
        // Polls every 5 ms. The first request reaching the server shows the lookup is under way.
        // The poll then stops, so Cancel is clicked once, and timing starts at that click.
        QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
            if (server.requests().isEmpty())
                return;
            poll.stop();
            sinceClick.start();
            world.click("BtnCancelLookup");
        });
        poll.start(5);
        world.setText("EdTitel", QStringLiteral("Heat"));
        world.control<QComboBox>("AdvSmoothComboBoxQUALI")->setCurrentIndex(1);
        world.control<QComboBox>("AdvSmoothComboBoxRATING")->setCurrentIndex(7);
        // The click returns only after the add has ended, so the poll's cancel has to fire while
        // it runs. An invalid timer afterwards means Cancel was never clicked.
        world.click("BitBtnAddMovie");
        // The add has ended: the page is in manual mode again.
        if (!world.control<QLineEdit>("EdJahr")->isEnabled() || !sinceClick.isValid())
            qFatal("the lookup did not end in manual mode after the cancel");
        // Nanoseconds divided by 1e6 give milliseconds.
        times.push_back(double(sinceClick.nsecsElapsed()) / 1e6);
    }
    printBench("lookup_cancel_to_manual_mode_ms", median(times), "ms");
}

} // namespace

int main(int argc, char* argv[])
{
    // Runs without a display unless a platform is already chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    wikidataLookup();
    cancelToManualMode();
    return 0;
}
