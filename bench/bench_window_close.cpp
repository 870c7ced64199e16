// The close of the real main window while every online service stalls: the
// update server (the start-up's version check still waiting), the news sites
// (a loading pass waiting on a worker) and the lookup's gateway (an add
// waiting on the window's own thread). Measured from the close to the end of
// the whole regular close (log book, settings, backup, enciphering), as the
// median of several runs.

#include "pages/StalledServicesWorld.h"

#include "support/BenchMeasure.h"

#include <QApplication>

#include <vector>

namespace {

constexpr int Runs = 5;

double closeWithEveryServiceStalled()
{
    StalledServicesWorld stalled(true);
    if (!stalled.world.shell.shell->versionCheckPending())
        qFatal("the version check did not wait");
    if (!stalled.feedPassStalled())
        qFatal("the news pass did not reach its site");
    QElapsedTimer closing;
    stalled.addWhileWaiting([&] {
        closing.start();
        stalled.window()->close();
    });
    const double closeMs = double(closing.nsecsElapsed()) / 1e6;
    if (!closing.isValid() || !stalled.window()->closed())
        qFatal("the window did not close during the lookup's wait");
    if (!stalled.world.dialogs().shown.isEmpty())
        qFatal("a box of the cancelled work was shown: %s", qPrintable(stalled.world.dialogs().shown.first().text));
    return closeMs;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    std::vector<double> closes;
    for (int run = 0; run < Runs; ++run)
        closes.push_back(closeWithEveryServiceStalled());
    printBench("close_with_all_services_stalled_ms", median(closes), "ms", 1);
    return 0;
}
