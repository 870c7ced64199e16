// The film pages filled with real content, in both languages at the window's
// design size: a filled entry form, a search result, a film chosen on the edit
// page, the table, the statistics, the chart and the cover wall. Every caption
// still fits its control. With KELVORA_SCREENSHOT_DIR set, each page is saved
// there as a PNG to look at.

#include "FilmPagesWorld.h"
#include "covers/CoverFiles.h"
#include "support/ClippedCaptions.h"
#include "videoschrank/TVideoSchrank.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QSlider>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

namespace {

QList<StoredFilm> collection()
{
    return {{QStringLiteral("Die fabelhafte Welt der Amélie"), QStringLiteral("Comedy"), 2001},
            {QStringLiteral("Alien"), QStringLiteral("Science-Fiction"), 1979},
            {QStringLiteral("Der Herr der Ringe: Die Rückkehr des Königs"), QStringLiteral("Other"), 2003},
            {QStringLiteral("Léon – Der Profi"), QStringLiteral("Thriller"), 1994},
            {QStringLiteral("Gladiator"), QStringLiteral("Action"), 2000},
            {QStringLiteral("Das Boot"), QStringLiteral("Drama"), 1981}};
}

// A cover in the film's own colour, so that the wall and the search page show pictures.
void writeCover(const ProgramFolder& folder, const QString& title, const QColor& colour)
{
    QImage cover(300, 420, QImage::Format_RGB32);
    cover.fill(colour);
    QVERIFY(cover.save(CoverFiles::coverFilePath(folder, padTitle(title)), "JPG"));
}

} // namespace

class TestPagesLayout : public QObject {
    Q_OBJECT

private slots:
    void filledPagesFit_data();
    void filledPagesFit();
    void openListsShowTheirHeaders_data();
    void openListsShowTheirHeaders();
    void lookupLabelsAndPositionBar();
};

void TestPagesLayout::filledPagesFit_data()
{
    QTest::addColumn<bool>("german");
    QTest::newRow("German") << true;
    QTest::newRow("English") << false;
}

void TestPagesLayout::filledPagesFit()
{
    QFETCH(bool, german);
    FilmPagesWorld world(collection(), german);
    int hue = 0;
    for (const StoredFilm& film : collection())
        writeCover(world.shell.scripted.folder(), film.title, QColor::fromHsv((hue += 55) % 360, 160, 200));

    TMainForm* window = world.window();
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window->showNormal();
    window->resize(1497, 882);
    QTabWidget* pages = window->AdvPageControl1();
    const QString folder = qEnvironmentVariable("KELVORA_SCREENSHOT_DIR");

    auto open = [&](const char* pageName) {
        pages->setCurrentWidget(window->findChild<QWidget*>(QLatin1String(pageName)));
        QCoreApplication::processEvents();
    };
    auto check = [&](const char* pageName) {
        QCoreApplication::processEvents();
        const QList<ClippedCaption> clipped = clippedCaptions(window) + clippedColumnTitles(window);
        QVERIFY2(clipped.isEmpty(), qPrintable(QLatin1String(pageName) + QStringLiteral(": ") + describe(clipped)));
        if (!folder.isEmpty())
            window->grab().save(QDir(folder).filePath(
                QStringLiteral("pages_%1_%2.png").arg(german ? "Deutsch" : "Englisch", QLatin1String(pageName))));
    };

    open("TabSTART");
    check("TabSTART");

    open("TabNEWENTRY");
    world.fillEntry(QStringLiteral("Spiel mir das Lied vom Tod"));
    check("TabNEWENTRY");

    open("TabSEARCHENTRY");
    world.search(0, QStringLiteral("der"));
    check("TabSEARCHENTRY");

    open("TabEDITDB");
    world.setText("EdJUMPPOSITION", QStringLiteral("3"));
    world.click("BitBtnJUMPPOSITION");
    check("TabEDITDB");

    open("TabSHOWDB");
    check("TabSHOWDB");

    open("TabGRAPH");
    check("TabGRAPH");

    TVideoSchrank* wall = window->videoSchrank();
    QVERIFY(wall);
    QSignalSpy thumbnails(wall, &TVideoSchrank::thumbnailsFinished);
    open("TabVideoSchrank");
    QVERIFY(thumbnails.count() > 0 || thumbnails.wait(10000));
    check("TabVideoSchrank");
}

void TestPagesLayout::openListsShowTheirHeaders_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("footer"); // empty: none
    const QString product = QStringLiteral("Skarnel-Manager v3.0");
    QTest::newRow("styles") << "AdvSmoothComboBoxSTYLES" << "Programmstil ändern" << product;
    QTest::newRow("languages") << "AdvSmoothComboBoxLANGUAGE" << "Programmsprache ändern" << product;
    QTest::newRow("genre of a new film") << "AdvSmoothComboBoxGENRE" << "Genre auswählen" << QString();
    QTest::newRow("quality") << "AdvSmoothComboBoxQUALI" << "Qualität des Videomaterials" << QString();
    QTest::newRow("own rating") << "AdvSmoothComboBoxRATING" << "Film bewerten" << QString();
    QTest::newRow("field to change") << "AdvSmoothComboBoxEDITDB" << "Was soll geändert werden ?" << QString();
    QTest::newRow("genre correction") << "AdvSmoothComboBoxEDITDBGENRE" << "Genre korrigieren" << QString();
    QTest::newRow("online source") << "AdvSmoothComboBoxINetMirror" << "Internet-Skarnel auswählen" << QString();
}

// The open list shows its header above the entries and its footer below
// them, and every entry still has its place in the list.
void TestPagesLayout::openListsShowTheirHeaders()
{
    QFETCH(QString, box);
    QFETCH(QString, header);
    QFETCH(QString, footer);
    FilmPagesWorld world(collection(), true);
    TMainForm* window = world.window();
    window->showNormal();
    auto* list = world.control<QComboBox>(qPrintable(box));
    list->setEnabled(true);
    list->window()->activateWindow();

    list->showPopup();

    QAbstractItemView* view = list->view();
    QTRY_VERIFY(view->isVisible());
    auto* shownHeader = view->findChild<QLabel*>(QStringLiteral("ListHeader"));
    QVERIFY(shownHeader);
    QCOMPARE(shownHeader->text(), header);
    QVERIFY(shownHeader->isVisible());
    QVERIFY(shownHeader->geometry().bottom() < view->viewport()->geometry().top());
    auto* shownFooter = view->findChild<QLabel*>(QStringLiteral("ListFooter"));
    QCOMPARE(bool(shownFooter), !footer.isEmpty());
    if (shownFooter) {
        QCOMPARE(shownFooter->text(), footer);
        QVERIFY(shownFooter->isVisible());
        QVERIFY(shownFooter->geometry().top() > view->viewport()->geometry().bottom());
    }
    // Short lists show every entry at once, none hidden behind the header.
    if (list->count() <= list->maxVisibleItems()) {
        const QRect last = view->visualRect(list->model()->index(list->count() - 1, 0));
        QVERIFY2(view->viewport()->rect().contains(last), qPrintable(box));
    }
    list->hidePopup();
}

// The lookup's retry count in red, the mirror status in lime and wrapped
// (a mirror change names a whole address); the position bar's label follows
// the bar, also while the playback moves it with its signals held back.
void TestPagesLayout::lookupLabelsAndPositionBar()
{
    FilmPagesWorld world(collection(), true);
    auto* retries = world.control<QLabel>("LbRetries");
    auto* status = world.control<QLabel>("LbOFDBStatus");
    retries->ensurePolished();
    status->ensurePolished();
    QCOMPARE(retries->palette().color(QPalette::WindowText), QColor(Qt::red));
    QCOMPARE(status->palette().color(QPalette::WindowText), QColor(0x00, 0xff, 0x00));
    QVERIFY(status->wordWrap());
    QVERIFY(!retries->wordWrap());

    auto* bar = world.control<QSlider>("AdvTrackBar1");
    auto* position = world.control<QLabel>("LbTrackBarPosition");
    QCOMPARE(position->text(), QStringLiteral("Pos: 0"));
    bar->setMaximum(151005);
    {
        const QSignalBlocker quiet(bar);
        bar->setValue(151005);
    }
    QCOMPARE(position->text(), QStringLiteral("Pos: 151005"));
    QCOMPARE(bar->toolTip(), QString());
}

QTEST_MAIN(TestPagesLayout)
#include "test_pages_layout.moc"
