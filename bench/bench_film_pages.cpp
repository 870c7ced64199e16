// Responsiveness of the film pages with 100,000 films, measured through the
// real main window the way the user drives it: a click on a page's button
// until the handler has shown its result (dialogs answered by the scripted
// seam at once). Also the start of the program on that collection.
//
// Each figure is the median of several runs, wall and processor time. Each
// search is measured in turn with SQLite's own scan of the column it reads
// (count(*) over length(<column>)), and put beside it as a ratio.

#include "pages/FilmPagesWorld.h"

#include "pages/DBNavigator.h"
#include "Query.h"
#include "support/BenchCollection.h"
#include "support/BenchFloors.h"
#include "support/BenchMeasure.h"
#include "support/WindowBench.h"

#include <QApplication>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <cstdio>
#include <vector>

namespace {

const int Films = benchFilms();

// Lets the window paint what the handler changed.
void settle()
{
    QApplication::processEvents();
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
    printBench("database_file_mib", QFileInfo(world.shell.path(QStringLiteral("movies.abs"))).size() / 1048576.0,
               "MiB", 1);
    // The floor of a start: deciphering the same file into a new synced file.
    const QString databaseFile = world.shell.path(QStringLiteral("movies.abs"));
    const Timing floor = medianMs(3, [&] {
        decipherIntoSyncedFile(databaseFile, world.shell.scripted.config.databasePassphrase);
    });
    const Timing started = measure([&] {
        world.start();
        settle();
    });
    printTiming("start_100k", started);
    printTiming("start_floor_decipher_synced", floor);
    printBench("start_ratio_to_floor", started.wallMs / floor.wallMs, "x", 2);
    if (!world.pages)
        qFatal("the program did not start");
    auto* tabs = world.window()->AdvPageControl1();

    // Search page: a count dialog, the ordered select and the first film shown
    // with its cover. Beside each search, SQLite's own scan of the column it
    // reads, taken in turn with it, and the search's time in such scans.
    tabs->setCurrentWidget(world.control<QWidget>("TabSEARCHENTRY"));
    struct SearchCase {
        const char* name;
        int field;
        QString text;
        bool descending;
        const char* column;
    };
    const QList<SearchCase> searches{
        {"search_title_broad", 0, QStringLiteral("nacht"), false, "Titel"},
        {"search_title_broad_descending", 0, QStringLiteral("nacht"), true, "Titel"},
        {"search_title_two_words", 0, QStringLiteral("ärger mond"), false, "Titel"},
        {"search_year", 1, QStringLiteral("1999"), false, "Erscheinungsjahr"},
        {"search_director", 3, QStringLiteral("Matrix"), false, "Regisseur"},
        {"search_actors", 4, QStringLiteral("Heat"), true, "Schauspieler"},
        {"search_storage", 5, QStringLiteral("DVDM42"), false, "archiviert"},
    };
    Query scan(world.window()->ABSDatabase1());
    for (const SearchCase& search : searches) {
        scan.setSql(QStringLiteral("select count(*) from movies where length(%1) >= 0;").arg(QLatin1String(search.column)));
        std::vector<Timing> searchRuns;
        std::vector<Timing> scanRuns;
        for (int run = 0; run < 7; ++run) {
            scanRuns.push_back(measure([&] {
                scan.open();
                scan.close();
            }));
            searchRuns.push_back(measure([&] {
                world.search(search.field, search.text, search.descending);
                settle();
            }));
        }
        const Timing searched = medianOf(searchRuns);
        const Timing scanned = medianOf(scanRuns);
        printTiming(search.name, searched);
        printTiming(QByteArray(search.name) + "_raw_scan", scanned);
        printBench(QByteArray(search.name) + "_ratio_to_scan", searched.wallMs / scanned.wallMs, "x", 2);
        printBench(QByteArray(search.name) + "_cpu_ratio_to_scan", searched.cpuMs / scanned.cpuMs, "x", 2);
        failOnError(world, search.name);
    }
    world.search(0, QStringLiteral("nacht"));
    auto* next = world.control<DBNavigator>("DBNavigatorSearchFor")->button(DBNavigator::Button::Next);
    printTiming("search_navigator_next", medianMs(15, [&] {
              next->click();
              settle();
          }));

    // Edit page: jumps by position and by title, each showing the film in the grid.
    tabs->setCurrentWidget(world.control<QWidget>("TabEDITDB"));
    QRandomGenerator random(7);
    printTiming("jump_position", medianMs(9, [&] {
              world.setText("EdJUMPPOSITION", QString::number(1 + random.bounded(Films - 1)));
              world.click("BitBtnJUMPPOSITION");
              settle();
          }));
    printTiming("jump_title", medianMs(9, [&] {
              world.setText("EdJUMPTITLE", QStringLiteral("stern %1").arg(1 + random.bounded(Films - 1)));
              world.click("BitBtnJUMPTITLE");
              settle();
          }));
    failOnError(world, "a jump");

    // Changing one field after the question, with the film reloaded and shown again.
    int changes = 0;
    printTiming("edit_plot_change", medianMs(5, [&] {
              world.setText("EdJUMPPOSITION", QString::number(1000 + changes));
              world.click("BitBtnJUMPPOSITION");
              world.control<QComboBox>("AdvSmoothComboBoxEDITDB")->setCurrentIndex(7);
              world.setText("MemEDITDB", QStringLiteral("Ein neuer Plot %1").arg(++changes));
              world.dialogs().answers.enqueue(true);
              world.click("BitBtnCommitChanges");
              settle();
          }));
    failOnError(world, "a change");

    // Table page: the whole table opened in the grid and drawn, then scrolled to its end.
    QWidget* tablePage = world.control<QWidget>("TabSHOWDB");
    auto* grid = world.control<QTableView>("MovieDBGrid");
    printTiming("table_page_open", medianMs(7, [&] {
              tabs->setCurrentIndex(0);
              settle();
              tabs->setCurrentWidget(tablePage);
              grid->viewport()->repaint();
              settle();
          }));
    printTiming("table_page_scroll_to_end", medianMs(5, [&] {
              grid->scrollToTop();
              grid->viewport()->repaint();
              grid->scrollToBottom();
              grid->viewport()->repaint();
              settle();
          }));
    if (grid->model()->rowCount() != Films)
        qFatal("the grid shows %d films", grid->model()->rowCount());

    // New-film page: checks, duplicate check, insert, clearing, statistics recount.
    tabs->setCurrentWidget(world.control<QWidget>("TabNEWENTRY"));
    int added = 0;
    printTiming("add_film", medianMs(7, [&] {
              world.fillEntry(QStringLiteral("Neuer Film %1").arg(++added));
              world.click("BitBtnAddMovie");
              settle();
          }));
    failOnError(world, "an add");

    // Deleting the film at position 1 renumbers every film behind it.
    tabs->setCurrentWidget(world.control<QWidget>("TabEDITDB"));
    // Beside it, SQLite's own UPDATE of every film's position on a copy of the file.
    std::vector<Timing> deletes;
    std::vector<Timing> updates;
    for (int run = 0; run < 3; ++run) {
        deletes.push_back(measure([&] {
            world.setText("EdJUMPPOSITION", QStringLiteral("1"));
            world.click("BitBtnJUMPPOSITION");
            world.dialogs().answers.enqueue(true);
            world.click("BitBtnDELETEDATASET");
            settle();
        }));
        updates.push_back(sqliteUpdateEveryPosition(world.shell.path(QStringLiteral("movies.abs"))));
    }
    failOnError(world, "a delete");
    printTiming("delete_first_film_renumber", medianOf(deletes));
    printTiming("sqlite_update_every_position", medianOf(updates));
    printBench("delete_first_renumber_100k_ms", medianOf(deletes).wallMs, "ms", 1);
    printBench("delete_first_renumber_ratio_to_update", medianOf(deletes).wallMs / medianOf(updates).wallMs, "x", 2);

    printBench("peak_rss_mib", peakResidentKiB() / 1024.0, "MiB", 1);
    return 0;
}
