// Cover files in the program folder: the name of a title's cover, its
// deletion, the rename with a title change and the manual change from a
// chosen picture file.

#include "covers/CoverChange.h"
#include "covers/CoverFiles.h"
#include "covers/TCover.h"
#include "filmstore/RestrictedFolder.h"
#include "language/CurrentLanguage.h"
#include "log/LogBook.h"
#include "session/AppContext.h"
#include "util/ProgramError.h"

#include "support/Pictures.h"
#include "support/ScriptedServices.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

class TestCovers : public QObject {
    Q_OBJECT

private slots:
    void coverFileName_data();
    void coverFileName();
    void unsafeTitlesStayInsideTheCoverFolder_data();
    void unsafeTitlesStayInsideTheCoverFolder();
    void deleteCover();
    void renameCover_data();
    void renameCover();
    void renameOntoAnExistingCoverPicksAFreeName();
    void renameWithoutCoverSaysNothing();
    void renameFailureIsReported();
    void manualChange_data();
    void manualChange();
    void manualChangeOfNoPicture_data();
    void manualChangeOfNoPicture();
    void manualChangeCancelled();
    void manualChangeWithBlankName();
    void manualChangeOfAnUnreadableFile();
    void manualChangeWithTheCoverItself();
    void manualChangeWithAHugePicture();
};

namespace {

// Gives each test a scripted program folder with an empty cover/ subfolder, a log book on the
// scripted clock, and German text. services and log are initialised from scripted, which must
// therefore stay declared first.
struct CoverWorld {
    CoverWorld() : services(scripted.services()), log(scripted.clock)
    {
        QDir(scripted.folder().root()).mkpath(QStringLiteral("cover"));
    }

    // Creates missing parent folders, so paths under pictures/ work. Aborts the run with qFatal on
    // a failed or short write and returns the absolute path.
    QString write(const QString& relative, const QByteArray& bytes)
    {
        const QString path = scripted.path(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    // Returns an empty array when the file cannot be opened.
    QByteArray read(const QString& relative) const
    {
        QFile file(scripted.path(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Names sorted, with hidden files included, so results compare as fixed lists.
    QStringList covers() const
    {
        return QDir(scripted.path(QStringLiteral("cover"))).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // Keeps only the message after the "] : " that ends each line's prefix. If that marker is
    // missing, indexOf gives -1, and mid(3) keeps all but the first three characters.
    QStringList logTexts() const
    {
        QStringList texts;
        // The log book's own header lines are black.
        for (const LogBook::Line& line : log.lines())
            if (line.colour != LogColour::Black)
                texts << line.text.mid(line.text.indexOf(QStringLiteral("] : ")) + 4);
        return texts;
    }

    ScriptedServices scripted;
    Services services;
    LogBook log;
    CurrentLanguage language{true};
    AppContext context{services, log, language};
};

} // namespace

// Titles of 4, 7 and 9 characters are padded with spaces to 11, while a 10-character title and
// longer ones stay as they are. Slash, backslash, NUL and the characters : * ? " < > | each become
// an underscore, and the apostrophe becomes the accent mark that stored titles carry.
void TestCovers::coverFileName_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");

    QTest::newRow("short title padded to 11") << "Heat" << "cover/Heat       .jpg";
    QTest::newRow("stored title unchanged") << "Heat       " << "cover/Heat       .jpg";
    QTest::newRow("ten characters unpadded") << "Terminator" << "cover/Terminator.jpg";
    QTest::newRow("long title") << "Alien - Die Wiedergeburt" << "cover/Alien - Die Wiedergeburt.jpg";
    QTest::newRow("apostrophe as stored") << "Ocean's Eleven" << QString::fromUtf8("cover/Ocean´s Eleven.jpg");
    QTest::newRow("slash") << "AC/DC Live" << "cover/AC_DC Live.jpg";
    QTest::newRow("backslash") << "Back\\Slash" << "cover/Back_Slash.jpg";
    QTest::newRow("climbing out") << "../../x" << "cover/.._.._x    .jpg";
    QTest::newRow("refused characters") << "a:b*c?d\"e<f>g|h" << "cover/a_b_c_d_e_f_g_h.jpg";
    QTest::newRow("NUL") << QString::fromUtf16(u"Null\0Film", 9) << "cover/Null_Film  .jpg";
}

void TestCovers::coverFileName()
{
    QFETCH(QString, title);
    QFETCH(QString, name);
    QCOMPARE(CoverFiles::coverFileName(title), name);
}

void TestCovers::unsafeTitlesStayInsideTheCoverFolder_data()
{
    QTest::addColumn<QString>("title");
    for (const char* title : {"../../settings.ini", "..\\..\\movies.abs", "/etc/passwd", "cover/../x", "C:\\Windows",
                              "..", "a/./../../b"})
        QTest::newRow(title) << QString::fromUtf8(title);
}

// Whatever the title holds (parent steps, either separator, an absolute path or a drive path), the
// computed path's folder must be cover/ itself. A real manual change must write exactly one file
// there and create nothing beside cover and pictures in the root.
void TestCovers::unsafeTitlesStayInsideTheCoverFolder()
{
    QFETCH(QString, title);
    CoverWorld world;
    const QString path = CoverFiles::coverFilePath(world.scripted.folder(), title);
    QCOMPARE(QFileInfo(path).absolutePath(), QDir(world.scripted.path(QStringLiteral("cover"))).absolutePath());

    // Written through the manual change, the picture lands in cover/ and nowhere else.
    const QString picture = world.write(QStringLiteral("pictures/p.jpg"), jpeg(20, 30));
    world.scripted.dialogs.fileNames.enqueue(picture);
    CoverChange(world.context, nullptr).BitBtnCOVERCHANGEClick(title);
    QCOMPARE(world.covers(), QStringList{QFileInfo(path).fileName()});
    QCOMPARE(QDir(world.scripted.folder().root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
             QStringList({"cover", "pictures"}));
}

// deleteCover returns true both when it removes the file and when there is no file, and it leaves
// other covers alone.
void TestCovers::deleteCover()
{
    CoverWorld world;
    world.write(QStringLiteral("cover/Heat       .jpg"), "heat");
    world.write(QStringLiteral("cover/Alien      .jpg"), "alien");

    QVERIFY(CoverFiles::deleteCover(world.scripted.folder(), QStringLiteral("Heat       ")));
    QCOMPARE(world.covers(), QStringList{"Alien      .jpg"});
    // No cover: nothing to do.
    QVERIFY(CoverFiles::deleteCover(world.scripted.folder(), QStringLiteral("Heat       ")));
    QCOMPARE(world.covers(), QStringList{"Alien      .jpg"});
}

void TestCovers::renameCover_data()
{
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("message");
    QTest::newRow("German") << true << "Cover wurde erfolgreich geändert. ";
    QTest::newRow("English") << false << "Cover was changed successfully. ";
}

// The old cover's bytes move to the new title's name, and CoverName holds the old path afterwards.
// The success text, in the current language, goes both to an information dialog and unchanged to
// the log, in green.
void TestCovers::renameCover()
{
    QFETCH(bool, german);
    QFETCH(QString, message);
    CoverWorld world;
    world.language.setGerman(german);
    world.write(QStringLiteral("cover/Heat       .jpg"), "heat");
    TCover cover(world.context);

    cover.RenameCover(QStringLiteral("Heat       "), QStringLiteral("Heat 2     "));

    QCOMPARE(cover.CoverName, world.scripted.path(QStringLiteral("cover/Heat       .jpg")));
    QCOMPARE(world.covers(), QStringList{"Heat 2     .jpg"});
    QCOMPARE(world.read(QStringLiteral("cover/Heat 2     .jpg")), QByteArray("heat"));
    QCOMPARE(world.scripted.dialogs.texts(), QStringList{message});
    QCOMPARE(world.scripted.dialogs.shown.first().kind, QStringLiteral("information"));
    QCOMPARE(world.logTexts(), QStringList{message});
    QCOMPARE(world.log.lines().last().colour, LogColour::Green);
}

// The target name and its " (2)" variant are both taken, so the cover lands on the " (3)" name.
// The counter follows the padded title after one more space, and neither existing file is
// overwritten.
void TestCovers::renameOntoAnExistingCoverPicksAFreeName()
{
    CoverWorld world;
    world.write(QStringLiteral("cover/Heat       .jpg"), "old heat");
    world.write(QStringLiteral("cover/Ronin      .jpg"), "ronin");
    world.write(QStringLiteral("cover/Ronin       (2).jpg"), "taken");
    TCover cover(world.context);

    cover.RenameCover(QStringLiteral("Heat       "), QStringLiteral("Ronin      "));

    QCOMPARE(world.read(QStringLiteral("cover/Ronin      .jpg")), QByteArray("ronin"));
    QCOMPARE(world.read(QStringLiteral("cover/Ronin       (2).jpg")), QByteArray("taken"));
    QCOMPARE(world.read(QStringLiteral("cover/Ronin       (3).jpg")), QByteArray("old heat"));
    QCOMPARE(world.covers().size(), 3);
    QCOMPARE(world.scripted.dialogs.texts(), QStringList{"Cover wurde erfolgreich geändert. "});
}

// Nothing to rename is not an error: no dialog, no log line and no file follow.
void TestCovers::renameWithoutCoverSaysNothing()
{
    CoverWorld world;
    TCover cover(world.context);
    cover.RenameCover(QStringLiteral("Heat       "), QStringLiteral("Heat 2     "));
    QVERIFY(world.scripted.dialogs.shown.isEmpty());
    QVERIFY(world.logTexts().isEmpty());
    QVERIFY(world.covers().isEmpty());
}

// Runs only where the cover folder can be made read-only; otherwise it is skipped with the reason
// given back. The failed rename leaves the old file in place, shows one error dialog and logs the
// same text in red.
void TestCovers::renameFailureIsReported()
{
    CoverWorld world;
    world.language.setGerman(false);
    world.write(QStringLiteral("cover/Heat       .jpg"), "heat");
    TCover cover(world.context);
    // The cover folder takes no writes (a long title no longer fails: the
    // cover name is cut as the stored title is).
    QString whyNot;
    const auto readOnly = MountedFolder::readOnly(world.scripted.path(QStringLiteral("cover")), &whyNot);
    if (!readOnly)
        QSKIP(qPrintable(whyNot));

    cover.RenameCover(QStringLiteral("Heat       "), QStringLiteral("Heat 2     "));

    QCOMPARE(world.covers(), QStringList{"Heat       .jpg"});
    QCOMPARE(world.scripted.dialogs.shown.size(), 1);
    QCOMPARE(world.scripted.dialogs.shown.first().kind, QStringLiteral("error"));
    QCOMPARE(world.scripted.dialogs.texts(), QStringList{"An ERROR occured while changing the Cover. "});
    QCOMPARE(world.logTexts(), QStringList{"An ERROR occured while changing the Cover. "});
    QCOMPARE(world.log.lines().last().colour, LogColour::Red);
}

// The WebP and bitmap rows check that the chosen file is copied byte for byte rather than
// re-encoded, even though the target keeps the .jpg name.
void TestCovers::manualChange_data()
{
    QTest::addColumn<bool>("german");
    QTest::addColumn<QByteArray>("picture");
    QTest::addColumn<QString>("message");

    QTest::newRow("a JPEG picture") << true << jpeg(300, 425) << "Cover erfolgreich hinzugefügt/geändert !";
    QTest::newRow("English") << false << jpeg(300, 425) << "Cover successfully added !";
    QTest::newRow("a WebP picture keeps its bytes")
        << true << fixture(QStringLiteral("common/cover_24x34.webp")) << "Cover erfolgreich hinzugefügt/geändert !";
    QTest::newRow("a bitmap keeps its bytes") << true << pictureBytes(30, 20, "BMP")
                                              << "Cover erfolgreich hinzugefügt/geändert !";
}

// The scripted open dialog returns the queued file name. Two dialogs are expected: the open dialog
// with a title in the current language, then the success message. The button passed in is disabled
// after a successful change.
void TestCovers::manualChange()
{
    QFETCH(bool, german);
    QFETCH(QByteArray, picture);
    QFETCH(QString, message);
    CoverWorld world;
    world.language.setGerman(german);
    world.write(QStringLiteral("cover/Heat       .jpg"), "old cover");
    const QString chosen = world.write(QStringLiteral("pictures/new.png"), picture);
    world.scripted.dialogs.fileNames.enqueue(chosen);
    QPushButton button;
    CoverChange change(world.context, &button);

    change.BitBtnCOVERCHANGEClick(QStringLiteral("Heat       "));

    QCOMPARE(world.read(QStringLiteral("cover/Heat       .jpg")), picture);
    QCOMPARE(world.covers(), QStringList{"Heat       .jpg"});
    QCOMPARE(world.scripted.dialogs.shown.size(), 2);
    QCOMPARE(world.scripted.dialogs.shown[0].kind, QStringLiteral("open"));
    QCOMPARE(world.scripted.dialogs.shown[0].title,
             german ? QStringLiteral("Cover hinzufügen / ändern") : QStringLiteral("Add / Change Cover"));
    QCOMPARE(world.scripted.dialogs.shown[1].kind, QStringLiteral("information"));
    QCOMPARE(world.scripted.dialogs.shown[1].text, message);
    QCOMPARE(world.logTexts(), QStringList{message});
    QCOMPARE(world.log.lines().last().colour, LogColour::Green);
    QVERIFY(!button.isEnabled());
    // The open dialog's filter must offer at least the JPEG, PNG and WebP patterns.
    for (const char* pattern : {"*.jpg", "*.png", "*.webp"})
        QVERIFY(change.pictureFilter().contains(QLatin1String(pattern)));
}

// Each row's content must be refused for what its bytes are, not for the .jpg name the chosen file
// carries.
void TestCovers::manualChangeOfNoPicture_data()
{
    QTest::addColumn<bool>("german");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");

    QTest::newRow("an empty file") << true << QByteArray() << "Die Datei ist kein Bild.";
    QTest::newRow("plain text") << true << QByteArray("plain text, no picture") << "Die Datei ist kein Bild.";
    QTest::newRow("an HTML page, English") << false << QByteArray("<!DOCTYPE html><html></html>")
                                           << "The file is no picture.";
    QTest::newRow("a bitmap's header alone") << true << QByteArray("BM\x36\0\0\0\0\0\0\0\x36\0\0\0", 14)
                                             << "Die Datei ist kein Bild.";
}

// Only a picture becomes a cover: anything else ends the change with its
// reason, and the old cover stays.
void TestCovers::manualChangeOfNoPicture()
{
    QFETCH(bool, german);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    CoverWorld world;
    world.language.setGerman(german);
    world.write(QStringLiteral("cover/Heat       .jpg"), "old cover");
    const QString chosen = world.write(QStringLiteral("pictures/new.jpg"), content);
    world.scripted.dialogs.fileNames.enqueue(chosen);
    QPushButton button;
    CoverChange change(world.context, &button);

    try {
        change.BitBtnCOVERCHANGEClick(QStringLiteral("Heat       "));
        QFAIL("no picture must end the change");
    } catch (const ProgramError& error) {
        // The message is the chosen path in native separators, in quotes, then a colon and the
        // reason.
        QCOMPARE(error.message(), QStringLiteral("\"%1\": %2").arg(QDir::toNativeSeparators(chosen), reason));
    }
    QCOMPARE(world.read(QStringLiteral("cover/Heat       .jpg")), QByteArray("old cover"));
    QCOMPARE(world.covers(), QStringList{"Heat       .jpg"});
    QVERIFY(world.logTexts().isEmpty());
    // Throwing leaves the button enabled and writes nothing to the log.
    QVERIFY(button.isEnabled());
}

// With no file name queued, the open dialog ends without a choice: only that one dialog is shown,
// nothing is logged or written, and the button stays enabled.
void TestCovers::manualChangeCancelled()
{
    CoverWorld world;
    QPushButton button;
    CoverChange change(world.context, &button);
    change.BitBtnCOVERCHANGEClick(QStringLiteral("Heat       "));
    QCOMPARE(world.scripted.dialogs.shown.size(), 1);
    QVERIFY(world.logTexts().isEmpty());
    QVERIFY(world.covers().isEmpty());
    QVERIFY(button.isEnabled());
}

// A name of only spaces counts as no choice. The dialog and the log get different wordings, the
// log one prefixed with the action in brackets.
void TestCovers::manualChangeWithBlankName()
{
    for (bool german : {true, false}) {
        CoverWorld world;
        world.language.setGerman(german);
        world.scripted.dialogs.fileNames.enqueue(QStringLiteral("   "));
        QPushButton button;
        CoverChange change(world.context, &button);

        change.BitBtnCOVERCHANGEClick(QStringLiteral("Heat       "));

        QVERIFY(world.covers().isEmpty());
        QCOMPARE(world.scripted.dialogs.shown.last().kind, QStringLiteral("error"));
        QCOMPARE(world.scripted.dialogs.shown.last().text,
                 german ? QStringLiteral("FEHLER: Es wurde keine Datei angewählt !")
                        : QStringLiteral("ERROR: No File is chosen !"));
        QCOMPARE(world.logTexts(), QStringList{german ? QStringLiteral("[Cover ändern] FEHLER : Es wurde keine Datei angewählt !")
                                                      : QStringLiteral("[Cover change] ERROR: No File is chosen !")});
        QCOMPARE(world.log.lines().last().colour, LogColour::Red);
        QVERIFY(button.isEnabled());
    }
}

// A missing file and a directory named like a picture both throw a ProgramError naming the path.
// Each attempt gets its own CoverChange and button, and each leaves the button enabled.
void TestCovers::manualChangeOfAnUnreadableFile()
{
    CoverWorld world;
    world.write(QStringLiteral("cover/Heat       .jpg"), "old cover");
    QDir(world.scripted.folder().root()).mkpath(QStringLiteral("pictures/folder.jpg"));
    for (const QString& chosen : {world.scripted.path(QStringLiteral("pictures/missing.jpg")),
                                  world.scripted.path(QStringLiteral("pictures/folder.jpg"))}) {
        world.scripted.dialogs.fileNames.enqueue(chosen);
        QPushButton button;
        CoverChange change(world.context, &button);
        try {
            change.BitBtnCOVERCHANGEClick(QStringLiteral("Heat       "));
            QFAIL("an unreadable file must end the change");
        } catch (const ProgramError& error) {
            QVERIFY(error.message().contains(QDir::toNativeSeparators(chosen)));
        }
        QVERIFY(button.isEnabled());
    }
    QCOMPARE(world.read(QStringLiteral("cover/Heat       .jpg")), QByteArray("old cover"));
    QCOMPARE(world.covers(), QStringList{"Heat       .jpg"});
    QVERIFY(world.logTexts().isEmpty());
}

// Choosing the current cover file itself keeps its content and modification time, so the file is
// not rewritten, yet success is still reported. The 20 ms wait lets a rewrite show up as a later
// timestamp.
void TestCovers::manualChangeWithTheCoverItself()
{
    CoverWorld world;
    const QString cover = world.write(QStringLiteral("cover/Heat       .jpg"), "the cover");
    const QDateTime stamp = QFileInfo(cover).lastModified();
    world.scripted.dialogs.fileNames.enqueue(cover);
    CoverChange change(world.context, nullptr);

    QTest::qWait(20);
    change.BitBtnCOVERCHANGEClick(QStringLiteral("Heat       "));

    QCOMPARE(world.read(QStringLiteral("cover/Heat       .jpg")), QByteArray("the cover"));
    QCOMPARE(QFileInfo(cover).lastModified(), stamp);
    QCOMPARE(world.scripted.dialogs.shown.last().text, QStringLiteral("Cover erfolgreich hinzugefügt/geändert !"));
}

void TestCovers::manualChangeWithAHugePicture()
{
    CoverWorld world;
    // 64 MB: a whole JPEG, then nothing but zeros (a sparse file).
    const QString chosen = world.write(QStringLiteral("pictures/huge.jpg"), jpeg(64, 64));
    // 64 * 1024 * 1024 = 67108864 bytes.
    constexpr qint64 HugeSize = 64LL * 1024 * 1024;
    {
        QFile file(chosen);
        // resize() extends the file with zeros after the JPEG's bytes.
        QVERIFY(file.resize(HugeSize));
    }
    world.scripted.dialogs.fileNames.enqueue(chosen);
    CoverChange change(world.context, nullptr);

    change.BitBtnCOVERCHANGEClick(QStringLiteral("Heat       "));

    const QString cover = world.scripted.path(QStringLiteral("cover/Heat       .jpg"));
    // The copy must keep the full length, and spot checks at both ends compare the JPEG's start
    // and a zero-filled last block of 4096 bytes.
    QCOMPARE(QFileInfo(cover).size(), HugeSize);
    QFile copied(cover);
    QVERIFY(copied.open(QIODevice::ReadOnly));
    QCOMPARE(copied.read(600), jpeg(64, 64).left(600));
    QVERIFY(copied.seek(HugeSize - 4096));
    QCOMPARE(copied.read(4096), QByteArray(4096, '\0'));
    QCOMPARE(world.scripted.dialogs.shown.last().text, QStringLiteral("Cover erfolgreich hinzugefügt/geändert !"));
}

QTEST_MAIN(TestCovers)
#include "test_covers.moc"
