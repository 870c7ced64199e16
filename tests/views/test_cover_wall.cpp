// The cover wall: items from cover/*.jpg, captions and hints, the
// information box with its sizes and dates, the thumbnails that arrive in the
// background, and the enlarged view.

#include "language/CurrentLanguage.h"
#include "log/LogBook.h"
#include "session/AppContext.h"
#include "videoschrank/CoverZoomView.h"
#include "videoschrank/TFileInfo.h"
#include "videoschrank/TVideoSchrank.h"

#include "support/Pictures.h"
#include "support/ScriptedServices.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QHelpEvent>
#include <QListWidget>
#include <QToolTip>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

class TestCoverWall : public QObject {
    Q_OBJECT

private slots:
    void sizeDescription_data();
    void sizeDescription();
    void dateUsesTheRegionalSeparator();
    void itemsFromTheCoverFolder();
    void informationBox_data();
    void informationBox();
    void upperCaseExtensionHasNoFilmName();
    void selectingAnItemShowsItsBox();
    void thumbnailsArriveInTheBackground();
    void reopeningRebuildsTheWall();
    void emptyOrMissingFolder();
    void doubleClickEnlarges();
    void releasedWhileLoading();
};

namespace {

// A bitmap header that claims 60000 x 60000 pixels and carries none of them.
QByteArray hugeBitmapHeader()
{
    // The put lambda stores a 32-bit value low byte first into the four bytes starting at the
    // given offset; for example, 54 is written as the bytes 0x36, 0, 0, 0. The claimed dimensions
    // go at offsets 18 and 22.
    QByteArray header(54, '\0');
    auto put = [&header](int at, quint32 value) {
        for (int i = 0; i < 4; ++i)
            header[at + i] = char((value >> (8 * i)) & 0xFF);
    };
    header[0] = 'B';
    header[1] = 'M';
    put(2, 54);
    put(10, 54);
    put(14, 40);
    put(18, 60000);
    put(22, 60000);
    header[26] = 1;
    header[28] = 24;
    return header;
}

// Wires a TVideoSchrank to its own QListWidget and to an AppContext built from scripted services,
// with German text as the default. Field order matters: scripted precedes services, log and
// context, which the initialisers read, and grid precedes wall, which takes grid's address.
struct WallWorld {
    WallWorld() : services(scripted.services()), wall(&grid, context)
    {
        // Creates the cover folder up front, so tests only have to add files to it.
        QDir(scripted.folder().root()).mkpath(QStringLiteral("cover"));
        grid.resize(900, 700);
    }

    // Writes the bytes and aborts the whole run with qFatal on a failed or short write. A valid
    // changed time becomes the file's modification time, which the information box shows as the
    // date added.
    QString cover(const QString& name, const QByteArray& bytes, const QDateTime& changed = {})
    {
        const QString path = scripted.path(QStringLiteral("cover/") + name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        // Flushing before setFileTime keeps a later buffered write from moving the modification
        // time again.
        file.flush();
        if (changed.isValid())
            file.setFileTime(changed, QFileDevice::FileModificationTime);
        return path;
    }

    // The covers in the order the file system lists them.
    QStringList listed() const
    {
        // Tests compare captions() against this unsorted list, so the wall must keep the file
        // system's order rather than sort.
        return QDir(scripted.path(QStringLiteral("cover")))
            .entryList({QStringLiteral("*.jpg")}, QDir::Files | QDir::Hidden, QDir::Unsorted);
    }

    QStringList captions() const
    {
        QStringList texts;
        for (int row = 0; row < grid.count(); ++row)
            texts << grid.item(row)->text();
        return texts;
    }

    // Returns -1 when no item has that caption.
    int rowOf(const QString& caption) const { return int(captions().indexOf(caption)); }

    // Returns true at once when nothing is loading. Otherwise it waits up to 20000 ms for
    // thumbnailsFinished and returns whether the signal came.
    bool waitForThumbnails()
    {
        QSignalSpy finished(&wall, &TVideoSchrank::thumbnailsFinished);
        return !wall.thumbnailsLoading() || finished.wait(20000);
    }

    ScriptedServices scripted;
    Services services;
    CurrentLanguage language{true};
    LogBook log{scripted.clock};
    AppContext context{services, log, language};
    QListWidget grid;
    TVideoSchrank wall;
};

// A fixed modification time set on covers so the date in the box is known in advance.
const QDateTime March5(QDate(2024, 3, 5), QTime(20, 15));

// Builds the German box text as the wall must produce it, character for character: four fields
// joined by <br>, ending with the red double-click hint.
QString expectedBox(const QString& name, const QString& resolution, const QString& date, const QString& size)
{
    return QStringLiteral("Filmname : ") + name + QStringLiteral("<br>Auflösung : ") + resolution +
           QStringLiteral("<br>Film hintugefügt am : ") + date + QStringLiteral("<br>Dateigröße : ") + size +
           QStringLiteral("<br><FONT color=\"#FF0000\">Doppelklicken Sie auf ein Cover für eine Vollbildansicht.</FONT>");
}

} // namespace

// Units step at 1024: below 1024 whole bytes are shown, then Kb, Mb or Gb with at most two
// decimals and trailing zeros dropped. The decimal sign comes from the locale, and no group
// separator is used. For example, 1300 / 1024 = 1.2695 is shown as 1.27, and 1048575 bytes are
// 1023.999 Kb, rounded to 1024 Kb rather than 1 Mb.
void TestCoverWall::sizeDescription_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("c");
    QTest::addColumn<QString>("german");

    QTest::newRow("nothing") << qint64(0) << "0 bytes" << "0 bytes";
    QTest::newRow("1,023 bytes") << qint64(1023) << "1023 bytes" << "1023 bytes";
    QTest::newRow("one kilobyte, no decimals") << qint64(1024) << "1 Kb" << "1 Kb";
    QTest::newRow("1,536 bytes") << qint64(1536) << "1.5 Kb" << "1,5 Kb";
    QTest::newRow("two decimals at most") << qint64(1300) << "1.27 Kb" << "1,27 Kb";
    QTest::newRow("no thousands separator") << qint64(1048575) << "1024 Kb" << "1024 Kb";
    QTest::newRow("one megabyte") << qint64(1048576) << "1 Mb" << "1 Mb";
    QTest::newRow("2.25 megabytes") << qint64(2359296) << "2.25 Mb" << "2,25 Mb";
    QTest::newRow("gigabytes") << qint64(1288490189) << "1.2 Gb" << "1,2 Gb";
}

void TestCoverWall::sizeDescription()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, c);
    QFETCH(QString, german);
    QCOMPARE(::sizeDescription(bytes, QLocale::c()), c);
    QCOMPARE(::sizeDescription(bytes, QLocale(QLocale::German, QLocale::Germany)), german);
}

// Day, month and two-digit year, joined by the locale's date separator: a slash for C, a dot for
// German and a dash for Swedish.
void TestCoverWall::dateUsesTheRegionalSeparator()
{
    const QDate date(2024, 3, 5);
    QCOMPARE(shortSlashDate(date, QLocale::c()), QStringLiteral("05/03/24"));
    QCOMPARE(shortSlashDate(date, QLocale(QLocale::German, QLocale::Germany)), QStringLiteral("05.03.24"));
    QCOMPARE(shortSlashDate(date, QLocale(QLocale::Swedish, QLocale::Sweden)), QStringLiteral("05-03-24"));
}

// Only regular files matching *.jpg become items; the .txt file, the .bmp file and a directory
// named folder.jpg are left out. Captions keep the extension and follow the file system's order,
// so the test compares sets and the listed order instead of a fixed sequence.
void TestCoverWall::itemsFromTheCoverFolder()
{
    WallWorld world;
    world.cover(QStringLiteral("Alien.jpg"), jpeg(300, 425));
    world.cover(QStringLiteral("Brazil.jpg"), jpeg(200, 100));
    world.cover(QStringLiteral("notes.txt"), "no cover");
    world.cover(QStringLiteral("no_cover.bmp"), "standard picture");
    QDir(world.scripted.folder().root()).mkpath(QStringLiteral("cover/folder.jpg"));

    world.wall.LoadImages();

    QCOMPARE(world.captions(), world.listed());
    const QStringList captions = world.captions();
    QCOMPARE(QSet<QString>(captions.begin(), captions.end()),
             QSet<QString>({QStringLiteral("Alien.jpg"), QStringLiteral("Brazil.jpg")}));
    // Loading makes the first row current and fills the box from it.
    QCOMPARE(world.grid.currentRow(), 0);
    for (int row = 0; row < world.grid.count(); ++row) {
        QCOMPARE(world.wall.AdvSmoothImageListBox1ItemHint(row), world.captions()[row]);
        QCOMPARE(world.wall.itemPath(row), world.scripted.path(QStringLiteral("cover/") + world.captions()[row]));
    }
    const QString first = world.captions().first();
    // chopped(4) drops the .jpg ending from the caption to get the film name.
    QVERIFY(world.wall.topLayerText().startsWith(QStringLiteral("Filmname : ") + first.chopped(4) +
                                                 QStringLiteral("<br>")));
    QVERIFY(world.wall.topLayer()->isVisibleTo(&world.grid));

    // Resting on an item shows its caption as the hint.
    world.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&world.grid));
    const QPoint onItem = world.grid.visualItemRect(world.grid.item(1)).center();
    // A ToolTip event at the second item's centre, given in viewport and global coordinates,
    // stands in for the mouse resting there.
    QHelpEvent hint(QEvent::ToolTip, onItem, world.grid.viewport()->mapToGlobal(onItem));
    QApplication::sendEvent(world.grid.viewport(), &hint);
    QTRY_COMPARE(QToolTip::text(), world.captions()[1]);
}

// The size is the file's byte count passed through sizeDescription with the C locale. Bytes that
// do not decode as a picture show 0 x 0 as the resolution but still their real size and date; for
// example, 1536 / 1024 = 1.5 gives 1.5 Kb.
void TestCoverWall::informationBox_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("box");

    const QByteArray picture = jpeg(300, 425);
    QTest::newRow("a picture") << picture
                               << expectedBox("Alien", "300 x 425", "05/03/24", ::sizeDescription(picture.size(), QLocale::c()));
    QTest::newRow("1,536 bytes of no picture")
        << QByteArray(1536, 'x') << expectedBox("Alien", "0 x 0", "05/03/24", "1.5 Kb");
    QTest::newRow("1,023 bytes of no picture")
        << QByteArray(1023, 'x') << expectedBox("Alien", "0 x 0", "05/03/24", "1023 bytes");
    const QByteArray large = jpeg(4000, 3000);
    QTest::newRow("a large picture")
        << large << expectedBox("Alien", "4000 x 3000", "05/03/24", ::sizeDescription(large.size(), QLocale::c()));
    // Beyond what the picture reader accepts: no size, no thumbnail, no harm.
    QTest::newRow("a huge picture's header only")
        << hugeBitmapHeader() << expectedBox("Alien", "0 x 0", "05/03/24", "54 bytes");
}

// Also checks that the label widget carries the same text, that thumbnail loading and painting get
// through every row's bytes, and that switching the language and showing row 0 again rebuilds the
// box in English.
void TestCoverWall::informationBox()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, box);
    WallWorld world;
    world.cover(QStringLiteral("Alien.jpg"), bytes, March5);

    world.wall.LoadImages();

    QCOMPARE(world.wall.topLayerText(), box);
    QCOMPARE(world.wall.topLayer()->text(), box);
    // The thumbnail of a broken or huge file is refused without harm.
    QVERIFY(world.waitForThumbnails());
    world.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&world.grid));
    // grab() forces a paint, so drawing with whatever thumbnail state resulted is exercised.
    world.grid.grab();

    world.language.setGerman(false);
    world.wall.ShowSelectedInTopLayer(0);
    QVERIFY(world.wall.topLayerText().startsWith(QStringLiteral("Movie-Name : Alien<br>Resolution : ")));
    QVERIFY(world.wall.topLayerText().contains(QStringLiteral("<br>Movie added to DB on : 05/03/24<br>Filesize : ")));
    QVERIFY(world.wall.topLayerText().endsWith(
        QStringLiteral("<br><FONT color=\"#FF0000\">Double-Click on Cover for Fullscreen Mode.</FONT>")));
}

// With an upper-case .JPG ending, the file is still listed and its resolution read, but the name
// field stays empty.
void TestCoverWall::upperCaseExtensionHasNoFilmName()
{
    WallWorld world;
    world.cover(QStringLiteral("Alien.JPG"), jpeg(40, 60), March5);
    world.wall.LoadImages();
    QCOMPARE(world.captions(), QStringList{"Alien.JPG"});
    QVERIFY(world.wall.topLayerText().startsWith(QStringLiteral("Filmname : <br>Auflösung : 40 x 60<br>")));
}

// Changing the current row alone refreshes the box; no explicit ShowSelectedInTopLayer call is
// needed.
void TestCoverWall::selectingAnItemShowsItsBox()
{
    WallWorld world;
    world.cover(QStringLiteral("Alien.jpg"), jpeg(300, 425), March5);
    world.cover(QStringLiteral("Brazil.jpg"), jpeg(200, 100), QDateTime(QDate(2023, 12, 24), QTime(9, 0)));
    world.wall.LoadImages();

    world.grid.setCurrentRow(world.rowOf(QStringLiteral("Brazil.jpg")));

    QVERIFY(world.wall.topLayerText().startsWith(
        QStringLiteral("Filmname : Brazil<br>Auflösung : 200 x 100<br>Film hintugefügt am : 24/12/23<br>")));
}

// All four covers end up loaded, the broken one as Unreadable with a null image. fullSize keeps
// the original dimensions, while image() is scaled into 192 x 170 with the ratio kept. For
// example, 2000 x 1000 takes the smaller factor, 192 / 2000 = 0.096, and becomes 192 x 96.
void TestCoverWall::thumbnailsArriveInTheBackground()
{
    WallWorld world;
    world.cover(QStringLiteral("Alien.jpg"), jpeg(300, 425));
    world.cover(QStringLiteral("Brazil.jpg"), jpeg(2000, 1000));
    world.cover(QStringLiteral("Small.jpg"), jpeg(50, 40));
    world.cover(QStringLiteral("Broken.jpg"), QByteArray("\xFF\xD8\xFF\xE0 broken", 11));

    world.wall.LoadImages();
    QVERIFY(world.waitForThumbnails());

    const ThumbnailStore& store = world.wall.thumbnails();
    QCOMPARE(store.size(), 4);
    QCOMPARE(store.loadedCount(), 4);
    QCOMPARE(store.state(world.rowOf("Broken.jpg")), ThumbnailStore::State::Unreadable);
    QCOMPARE(store.fullSize(world.rowOf("Alien.jpg")), QSize(300, 425));
    QCOMPARE(store.fullSize(world.rowOf("Brazil.jpg")), QSize(2000, 1000));
    auto& writable = const_cast<ThumbnailStore&>(store);
    // Scaled into the item's picture box, never enlarged.
    const QImage big = writable.image(world.rowOf("Brazil.jpg"));
    QVERIFY(big.width() <= 192 && big.height() <= 170);
    QCOMPARE(big.width(), 192);
    QCOMPARE(writable.image(world.rowOf("Small.jpg")).size(), QSize(50, 40));
    QVERIFY(writable.image(world.rowOf("Broken.jpg")).isNull());

    // The wall draws every state without harm.
    world.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&world.grid));
    QVERIFY(!world.grid.grab().isNull());
}

// A second LoadImages rebuilds everything: the deleted cover disappears, the new one appears, the
// current row returns to 0 although row 1 was selected, and exactly two thumbnails load.
void TestCoverWall::reopeningRebuildsTheWall()
{
    WallWorld world;
    world.cover(QStringLiteral("Alien.jpg"), jpeg(300, 425));
    world.cover(QStringLiteral("Brazil.jpg"), jpeg(200, 100));
    world.wall.LoadImages();
    world.grid.setCurrentRow(1);
    QFile::remove(world.scripted.path(QStringLiteral("cover/Brazil.jpg")));
    world.cover(QStringLiteral("Casino.jpg"), jpeg(100, 150));

    world.wall.LoadImages();

    QCOMPARE(world.captions(), world.listed());
    QVERIFY(world.captions().contains(QStringLiteral("Casino.jpg")));
    QVERIFY(!world.captions().contains(QStringLiteral("Brazil.jpg")));
    QCOMPARE(world.grid.currentRow(), 0);
    QVERIFY(world.wall.topLayerText().startsWith(QStringLiteral("Filmname : ") + world.captions().first().chopped(4)));
    QVERIFY(world.waitForThumbnails());
    QCOMPARE(world.wall.thumbnails().loadedCount(), 2);
}

// The box is found by object name as a child of the grid. It is hidden while the wall has no items
// and shown once one cover exists.
void TestCoverWall::emptyOrMissingFolder()
{
    WallWorld world;
    world.grid.show();
    auto* box = world.grid.findChild<QLabel*>(QStringLiteral("TopLayerInfo"));
    QVERIFY(box);
    world.wall.LoadImages();
    QCOMPARE(world.grid.count(), 0);
    QVERIFY(world.wall.topLayerText().isEmpty());
    // An empty wall shows no empty information box.
    QVERIFY(!box->isVisible());

    world.cover(QStringLiteral("Alien.jpg"), jpeg(30, 40));
    world.wall.LoadImages();
    const QString shown = world.wall.topLayerText();
    QVERIFY(!shown.isEmpty());
    QVERIFY(box->isVisible());

    // A missing cover folder is treated like an empty one: no items, no current row and no dialog.
    // The box keeps the text it showed last.
    QDir(world.scripted.path(QStringLiteral("cover"))).removeRecursively();
    world.wall.LoadImages();
    QCOMPARE(world.grid.count(), 0);
    QCOMPARE(world.grid.currentRow(), -1);
    QCOMPARE(world.wall.topLayerText(), shown);
    QVERIFY(world.scripted.dialogs.shown.isEmpty());
}

void TestCoverWall::doubleClickEnlarges()
{
    WallWorld world;
    world.cover(QStringLiteral("Alien.jpg"), jpeg(300, 450));
    world.wall.LoadImages();
    world.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&world.grid));
    QVERIFY(world.waitForThumbnails());

    const QRect item = world.grid.visualItemRect(world.grid.item(0));
    // A widget's double click arrives after the first click's press and release.
    QTest::mouseClick(world.grid.viewport(), Qt::LeftButton, {}, item.center());
    QTest::mouseDClick(world.grid.viewport(), Qt::LeftButton, {}, item.center());

    CoverZoomView* zoom = world.wall.zoomView();
    QVERIFY(zoom->isVisible());
    QCOMPARE(zoom->geometry(), world.grid.viewport()->geometry());
    // As large as the wall allows, the aspect ratio kept.
    QVERIFY(!zoom->picture().isNull());
    // The 300 x 450 cover is 2:3, so any exact scaling keeps width * 3 == height * 2; for example,
    // 400 x 600 gives 1200 == 1200.
    QCOMPARE(zoom->picture().width() * 3, zoom->picture().height() * 2);
    // While the enlarged view is open the information box is hidden; Escape closes the view and
    // brings the box back.
    QVERIFY(!world.wall.topLayer()->isVisible());
    QTest::keyClick(zoom, Qt::Key_Escape);
    QVERIFY(!zoom->isVisible());
    QVERIFY(world.wall.topLayer()->isVisible());
}

// Sixty covers of 600 x 850 make sure background loading is still running when the inner scope
// destroys the wall.
void TestCoverWall::releasedWhileLoading()
{
    WallWorld world;
    const QByteArray picture = jpeg(600, 850);
    for (int cover = 0; cover < 60; ++cover)
        world.cover(QStringLiteral("Film %1.jpg").arg(cover), picture);
    QListWidget grid;
    grid.show();
    {
        TVideoSchrank wall(&grid, world.context);
        wall.LoadImages();
        QCOMPARE(grid.count(), 60);
        QVERIFY(wall.thumbnailsLoading());
    }
    // The grid outlives the wall and still draws its items.
    QTest::qWait(50);
    QVERIFY(!grid.grab().isNull());
    QCOMPARE(grid.count(), 60);
}

QTEST_MAIN(TestCoverWall)
#include "test_cover_wall.moc"
