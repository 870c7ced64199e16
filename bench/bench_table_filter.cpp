// The table page's filter and column sorting with 100,000 films, measured
// through the real main window the way the user drives it: a key typed into
// EdTableFilter until the grid shows the films that contain the text (with
// their count), and a click on a column title until the grid shows that order.
//
// The typing pause is set to nothing here, so that each figure is the work a
// keystroke costs and not the pause the page waits for more typing. Beside
// the keystrokes: SQLite's own scan of the seven fields the filter looks in
// (the work of searching the table itself on every key), as a ratio; the
// filter straight from the table, before its texts are read; and the reading
// of those texts ahead, which the page does while the window is idle.

#include "pages/FilmPagesWorld.h"

#include "Query.h"
#include "search/TableFilter.h"
#include "search/TablePageHandler.h"
#include "support/BenchCollection.h"
#include "support/BenchMeasure.h"
#include "support/WindowBench.h"

#include <QApplication>
#include <QHeaderView>
#include <QTabWidget>
#include <QTableView>

#include <vector>

namespace {

const int Films = benchFilms();

// Runs the event loop until the handler has shown the films again, then draws the grid.
void untilShown(TablePageHandler& handler, QTableView& grid, const std::function<void()>& action)
{
    bool shown = false;
    const QMetaObject::Connection connection =
        QObject::connect(&handler, &TablePageHandler::filtered, [&shown] { shown = true; });
    action();
    while (!shown)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    grid.viewport()->repaint();
    QObject::disconnect(connection);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    FilmPagesWorld world(true, [](Database& database) {
        QRandomGenerator random(20240101);
        fillCollection(database, random, Films);
    });
    world.start();
    if (!world.pages)
        qFatal("the program did not start");
    TablePageHandler& handler = *world.window()->tablePage();
    handler.setTypingPause(0);
    auto* grid = world.control<QTableView>("MovieDBGrid");
    auto* filter = world.control<QLineEdit>("EdTableFilter");

    // Opening the page shows the whole table at once; its texts follow while the window is idle.
    bool read = false;
    QObject::connect(&handler, &TablePageHandler::textsRead, [&read] { read = true; });
    const qint64 residentBefore = residentKiB();
    printTiming("table_page_open_100k", measure([&] {
              world.window()->AdvPageControl1()->setCurrentWidget(world.control<QWidget>("TabSHOWDB"));
              grid->viewport()->repaint();
          }));
    printTiming("table_filter_read_ahead_100k", measure([&] {
              while (!read)
                  QApplication::processEvents(QEventLoop::WaitForMoreEvents);
          }));
    printBench("table_filter_texts_mib", (residentKiB() - residentBefore) / 1024.0, "MiB", 1);

    // Words as a user types them, key by key from an empty field, then the
    // field emptied again (itself a keystroke).
    const QStringList words{QStringLiteral("nacht"), QStringLiteral("ärger"), QStringLiteral("matrix"),
                            QStringLiteral("stern 4"), QStringLiteral("ridley"), QStringLiteral("dvdm42"),
                            QStringLiteral("1999"), QStringLiteral("xq")};
    std::vector<Timing> keystrokes;
    std::vector<Timing> firstKeys;
    std::vector<Timing> typingOn;
    std::vector<Timing> clears;
    for (int round = 0; round < 3; ++round) {
        for (const QString& word : words) {
            for (qsizetype i = 0; i < word.size(); ++i) {
                const QChar c = word.at(i);
                const Timing key = measure([&] {
                    untilShown(handler, *grid, [&] {
                        QTest::sendKeyEvent(QTest::Click, filter, Qt::Key(c.toUpper().unicode()), QString(c),
                                            Qt::NoModifier);
                    });
                });
                keystrokes.push_back(key);
                (i == 0 ? firstKeys : typingOn).push_back(key);
            }
            const Timing clear = measure([&] {
                untilShown(handler, *grid, [&] {
                    filter->selectAll();
                    QTest::keyClick(filter, Qt::Key_Backspace);
                });
            });
            keystrokes.push_back(clear);
            clears.push_back(clear);
        }
    }
    failOnError(world, "the filter");
    const Timing keystroke = medianOf(keystrokes);
    printTiming("table_filter_keystroke_100k", keystroke);
    printTiming("table_filter_first_key_100k", medianOf(firstKeys));
    printTiming("table_filter_typing_on_100k", medianOf(typingOn));
    printTiming("table_filter_clear_100k", medianOf(clears));
    double worst = 0;
    for (const Timing& key : keystrokes)
        worst = std::max(worst, key.wallMs);
    printBench("table_filter_keystroke_worst_100k_ms", worst, "ms", 1);

    // The references: SQLite's own pass over the seven fields, and the
    // filter answering from the table itself (as before its texts are read).
    Query scan(world.window()->ABSDatabase1());
    scan.setSql(QStringLiteral("SELECT count(*) FROM movies WHERE length(Titel) + length(Genre) + "
                               "length(Erscheinungsjahr) + length(archiviert) + length(Regisseur) + "
                               "length(Schauspieler) + length(Plot) >= 0;"));
    const Timing scanned = medianMs(5, [&] {
        scan.open();
        scan.close();
    });
    printTiming("sqlite_scan_searched_fields_100k", scanned);
    printBench("table_filter_keystroke_ratio_to_scan", keystroke.wallMs / scanned.wallMs, "x", 2);
    printBench("table_filter_keystroke_cpu_ratio_to_scan", keystroke.cpuMs / scanned.cpuMs, "x", 2);
    Query own(world.window()->ABSDatabase1());
    QRandomGenerator pick(3);
    printTiming("table_filter_from_table_100k", medianMs(5, [&] {
              TableFilter fromTable(world.window()->ABSDatabase1(), own);
              fromTable.open(words.at(pick.bounded(int(words.size()))), std::nullopt);
          }));

    // Column titles: a first click sorts, a second the other way, with a text in the field and without.
    const auto clickTitle = [&](int column) {
        QHeaderView* header = grid->horizontalHeader();
        untilShown(handler, *grid, [&] { emit header->sectionClicked(column); });
    };
    printTiming("table_sort_title_100k", medianMs(3, [&] {
              clickTitle(4);
              clickTitle(2);
          }));
    printTiming("table_sort_again_100k", medianMs(5, [&] { clickTitle(2); }));
    printTiming("table_sort_year_100k", medianMs(3, [&] {
              clickTitle(2);
              clickTitle(4);
          }));
    filter->setText(QStringLiteral("nacht"));
    QTest::keyClick(filter, Qt::Key_Return);
    printTiming("table_sort_filtered_100k", medianMs(5, [&] { clickTitle(2); }));
    if (grid->model()->rowCount() == 0 || grid->model()->rowCount() >= Films)
        qFatal("the sorted filter shows %d films", grid->model()->rowCount());
    failOnError(world, "the sort");

    printBench("peak_rss_mib", peakResidentKiB() / 1024.0, "MiB", 1);
    return 0;
}
