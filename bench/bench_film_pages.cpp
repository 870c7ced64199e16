// Responsiveness of the film pages with 100,000 films, measured through the
// real main window the way the user drives it: a click on a page's button
// until the handler has shown its result (dialogs answered by the scripted
// seam at once). Also the start of the program on that collection.
//
// Each figure is the median of several runs, wall and processor time.

#include "app/ShellFixture.h"

#include "SQL/FilmPages.h"
#include "pages/DBNavigator.h"
#include "support/BenchCollection.h"
#include "support/BenchMeasure.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include <cstdio>

namespace {

// KELVORA_BENCH_FILMS sets another collection size (a quick look while working).
const int Films = qEnvironmentVariableIntValue("KELVORA_BENCH_FILMS") > 1 ? qEnvironmentVariableIntValue("KELVORA_BENCH_FILMS")
                                                                           : 100000;

class Driver {
public:
    explicit Driver(ShellFixture& shell) : shell_(shell) {}

    template <typename Control>
    Control* control(const char* name) const
    {
        Control* found = shell_.window()->findChild<Control*>(QLatin1String(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    void click(const char* name) { control<QAbstractButton>(name)->click(); }
    void setText(const char* name, const QString& text)
    {
        if (auto* edit = shell_.window()->findChild<QLineEdit*>(QLatin1String(name)))
            edit->setText(text);
        else
            control<QPlainTextEdit>(name)->setPlainText(text);
    }
    // Lets the window paint what the handler changed.
    void settle() { QApplication::processEvents(); }
    void forgetDialogs() { shell_.scripted.dialogs.shown.clear(); }
    void answer(bool yes) { shell_.scripted.dialogs.answers.enqueue(yes); }
    bool anyError() const
    {
        for (const auto& shown : shell_.scripted.dialogs.shown) {
            if (shown.kind == QLatin1String("error")) {
                std::fprintf(stderr, "error shown: %s\n", qPrintable(shown.text));
                return true;
            }
        }
        return false;
    }

    void search(int field, const QString& text, bool descending)
    {
        control<QComboBox>("AdvSmoothComboBoxSearchFor")->setCurrentIndex(field);
        control<QGroupBox>("AdvOfficeRadioGroupSearchFor")->findChildren<QRadioButton*>().at(descending ? 1 : 0)
            ->setChecked(true);
        setText("EdSearchFor", text);
        click("AdvSmoothButtonSearchFor");
        settle();
    }

private:
    ShellFixture& shell_;
};

void print(const QByteArray& name, const Timing& timing)
{
    printBench(name + "_ms", timing.wallMs, "ms", 1);
    printBench(name + "_cpu_ms", timing.cpuMs, "ms", 1);
}

void writeCollection(ShellFixture& shell)
{
    const QString file = shell.path(QStringLiteral("movies.abs"));
    QFile::remove(file);
    {
        Database database(file, QStringLiteral("movies"), Database::OpenMode::CreateIfMissing);
        database.open();
        MoviesSchema::create(database);
        QRandomGenerator random(20240101);
        fillCollection(database, random, Films);
        database.close();
    }
    printBench("database_file_mib", QFileInfo(file).size() / 1048576.0, "MiB", 1);
    EncryptDatabaseFile(file, shell.scripted.config.databasePassphrase);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    ShellFixture shell;
    shell.writeSettings(QStringLiteral("Deutsch"), QStringLiteral("5"));
    writeCollection(shell);
    // The standard cover the search page shows for films without one.
    QImage standard(120, 170, QImage::Format_RGB32);
    standard.fill(Qt::darkBlue);
    standard.save(shell.path(QStringLiteral("cover/no_cover.bmp")));

    print("start_100k", measure([&] {
              if (shell.start() != SplashSequence::Outcome::Switched)
                  qFatal("the program did not start");
              QApplication::processEvents();
          }));
    TMainForm* window = shell.window();
    if (!window->filmPages())
        qFatal("no film pages");
    Driver page(shell);
    auto* tabs = window->AdvPageControl1();

    // Search page: a count dialog, the ordered select and the first film shown with its cover.
    tabs->setCurrentWidget(page.control<QWidget>("TabSEARCHENTRY"));
    struct SearchCase {
        const char* name;
        int field;
        QString text;
        bool descending;
    };
    const QList<SearchCase> searches{
        {"search_title_broad", 0, QStringLiteral("nacht"), false},
        {"search_title_broad_descending", 0, QStringLiteral("nacht"), true},
        {"search_title_two_words", 0, QStringLiteral("ärger mond"), false},
        {"search_year", 1, QStringLiteral("1999"), false},
        {"search_director", 3, QStringLiteral("Matrix"), false},
        {"search_actors", 4, QStringLiteral("Heat"), true},
        {"search_storage", 5, QStringLiteral("DVDM42"), false},
    };
    for (const SearchCase& search : searches) {
        print(search.name, medianMs(7, [&] { page.search(search.field, search.text, search.descending); }));
        if (page.anyError())
            qFatal("the search %s failed", search.name);
        page.forgetDialogs();
    }
    page.search(0, QStringLiteral("nacht"), false);
    auto* next = page.control<DBNavigator>("DBNavigatorSearchFor")->button(DBNavigator::Button::Next);
    print("search_navigator_next", medianMs(15, [&] {
              next->click();
              page.settle();
          }));

    // Edit page: jumps by position and by title, each showing the film in the grid.
    tabs->setCurrentWidget(page.control<QWidget>("TabEDITDB"));
    QRandomGenerator random(7);
    print("jump_position", medianMs(9, [&] {
              page.setText("EdJUMPPOSITION", QString::number(1 + random.bounded(Films - 1)));
              page.click("BitBtnJUMPPOSITION");
              page.settle();
          }));
    print("jump_title", medianMs(9, [&] {
              page.setText("EdJUMPTITLE", QStringLiteral("stern %1").arg(1 + random.bounded(Films - 1)));
              page.click("BitBtnJUMPTITLE");
              page.settle();
          }));
    if (page.anyError())
        qFatal("a jump failed");
    page.forgetDialogs();

    // Changing one field after the question, with the film reloaded and shown again.
    int changes = 0;
    print("edit_plot_change", medianMs(5, [&] {
              page.setText("EdJUMPPOSITION", QString::number(1000 + changes));
              page.click("BitBtnJUMPPOSITION");
              page.control<QComboBox>("AdvSmoothComboBoxEDITDB")->setCurrentIndex(7);
              page.setText("MemEDITDB", QStringLiteral("Ein neuer Plot %1").arg(++changes));
              page.answer(true);
              page.click("BitBtnCommitChanges");
              page.settle();
          }));
    if (page.anyError())
        qFatal("a change failed");

    // Table page: the whole table opened in the grid and drawn, then scrolled to its end.
    QWidget* tablePage = page.control<QWidget>("TabSHOWDB");
    auto* grid = page.control<QTableView>("MovieDBGrid");
    print("table_page_open", medianMs(7, [&] {
              tabs->setCurrentIndex(0);
              page.settle();
              tabs->setCurrentWidget(tablePage);
              grid->viewport()->repaint();
              page.settle();
          }));
    print("table_page_scroll_to_end", medianMs(5, [&] {
              grid->scrollToTop();
              grid->viewport()->repaint();
              grid->scrollToBottom();
              grid->viewport()->repaint();
              page.settle();
          }));
    if (grid->model()->rowCount() != Films)
        qFatal("the grid shows %d films", grid->model()->rowCount());

    // New-film page: checks, duplicate check, insert, clearing, statistics recount.
    tabs->setCurrentWidget(page.control<QWidget>("TabNEWENTRY"));
    int added = 0;
    print("add_film", medianMs(7, [&] {
              page.setText("EdTitel", QStringLiteral("Neuer Film %1").arg(++added));
              page.control<QComboBox>("AdvSmoothComboBoxGENRE")->setCurrentIndex(2);
              page.setText("EdJahr", QStringLiteral("1999"));
              page.setText("EdLaufzeit", QStringLiteral("01:45:00"));
              page.setText("EdFSK", QStringLiteral("16"));
              page.setText("EdRegisseur", QStringLiteral("Ridley Scott"));
              page.setText("MemoSchauspieler", QStringLiteral("Sigourney Weaver"));
              page.setText("MemoPlot", QStringLiteral("Im All"));
              page.setText("EdArchiv", QStringLiteral("DVDM07"));
              page.control<QComboBox>("AdvSmoothComboBoxQUALI")->setCurrentIndex(2);
              page.control<QComboBox>("AdvSmoothComboBoxRATING")->setCurrentIndex(8);
              page.click("BitBtnAddMovie");
              page.settle();
          }));
    if (page.anyError())
        qFatal("an add failed");

    // Deleting the film at position 1 renumbers every film behind it.
    tabs->setCurrentWidget(page.control<QWidget>("TabEDITDB"));
    print("delete_first_film_renumber", medianMs(3, [&] {
              page.setText("EdJUMPPOSITION", QStringLiteral("1"));
              page.click("BitBtnJUMPPOSITION");
              page.answer(true);
              page.click("BitBtnDELETEDATASET");
              page.settle();
          }));
    if (page.anyError())
        qFatal("a delete failed");

    printBench("peak_rss_mib", peakResidentKiB() / 1024.0, "MiB", 1);
    shell.shell.reset();
    return 0;
}
