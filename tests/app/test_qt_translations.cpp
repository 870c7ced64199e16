// The texts Qt writes itself (the buttons of a question, the picture dialog,
// the error of an unreadable picture) follow the main window's language: at
// start from the saved language, and at every switch of the language box.

#include "ShellFixture.h"
#include "platform/GermanQtTexts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryFile>
#include <QTest>

namespace {

// What the user reads of Qt's own texts at this moment.
struct QtTexts {
    // The Yes and No captions of a question box, the look-in label, file-name label and Open and
    // Cancel buttons of Qt's own file dialog, and the error QImageReader reports for a file that
    // holds no picture.
    QString yes, no, lookIn, fileName, open, cancel, pictureError;

    // Builds fresh widgets and a fresh reader on every call, so each text comes from whatever
    // translators are installed at that moment; calling it before and after a language switch
    // shows whether the switch reached Qt.
    static QtTexts now()
    {
        QtTexts texts;
        QMessageBox question(QMessageBox::Question, QStringLiteral("Skarnel-Manager v3.0"), QStringLiteral("?"),
                             QMessageBox::Yes | QMessageBox::No);
        texts.yes = question.button(QMessageBox::Yes)->text();
        texts.no = question.button(QMessageBox::No)->text();

        QFileDialog dialog;
        // Forces Qt's widget-based file dialog, whose labels and button box the lookups below find
        // by object name.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::ExistingFile);
        // With an existing file to open, the accept button of the box is the Open button read
        // below.
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        texts.lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"))->text();
        texts.fileName = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"))->text();
        auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        texts.open = buttons->button(QDialogButtonBox::Open)->text();
        texts.cancel = buttons->button(QDialogButtonBox::Cancel)->text();

        // Plain text in the temporary file makes the reader recognise no picture format, which
        // yields the unsupported-format error in the current language.
        QTemporaryFile notAPicture;
        if (notAPicture.open()) {
            notAPicture.write("no picture at all");
            notAPicture.flush();
        }
        QImageReader reader(notAPicture.fileName());
        // The image is discarded; read() is called only so that the reader sets its error string.
        reader.read();
        texts.pictureError = reader.errorString();
        return texts;
    }
};

// setCurrentIndex alone never emits activated, which Qt sends only on a user's choice, so the
// signal is emitted by hand to run the same handler as a real pick.
void switchLanguage(ShellFixture& fixture, int entry)
{
    auto* box = fixture.control<QComboBox>("AdvSmoothComboBoxLANGUAGE");
    box->setCurrentIndex(entry);
    emit box->activated(entry);
}

void compareGerman(const QtTexts& texts)
{
    // Captions are compared raw, with the ampersand that marks the mnemonic letter.
    QCOMPARE(texts.yes, QStringLiteral("&Ja"));
    QCOMPARE(texts.no, QStringLiteral("&Nein"));
    QCOMPARE(texts.lookIn, QStringLiteral("Suchen in:"));
    QCOMPARE(texts.fileName, QStringLiteral("Datei&name:"));
    QCOMPARE(texts.open, QStringLiteral("&Öffnen"));
    QCOMPARE(texts.cancel, QStringLiteral("Abbrechen"));
    QCOMPARE(texts.pictureError, QStringLiteral("Dieser Typ von Bilddaten wird nicht unterstützt"));
}

void compareEnglish(const QtTexts& texts)
{
    QCOMPARE(texts.yes, QStringLiteral("&Yes"));
    QCOMPARE(texts.no, QStringLiteral("&No"));
    QCOMPARE(texts.lookIn, QStringLiteral("Look in:"));
    QCOMPARE(texts.fileName, QStringLiteral("File &name:"));
    QCOMPARE(texts.open, QStringLiteral("&Open"));
    QCOMPARE(texts.cancel, QStringLiteral("Cancel"));
    QCOMPARE(texts.pictureError, QStringLiteral("Unsupported image format"));
}

} // namespace

class TestQtTranslations : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void startFollowsTheSavedLanguage_data();
    void startFollowsTheSavedLanguage();
    void switchChangesThemAtOnce();
    void closedWindowLeavesQtInEnglish();
};

void TestQtTranslations::initTestCase()
{
    // Qt's German texts come with the system's Qt translations.
    QVERIFY2(QFileInfo::exists(QDir(GermanQtTexts::folder()).filePath(QStringLiteral("qtbase_de.qm"))),
             qPrintable(GermanQtTexts::folder()));
}

void TestQtTranslations::startFollowsTheSavedLanguage_data()
{
    QTest::addColumn<QString>("saved");
    QTest::addColumn<bool>("german");
    // Only the exact name "Deutsch" gives German; the third row saves "German", which is not a box
    // entry and falls back to English.
    QTest::newRow("Deutsch") << "Deutsch" << true;
    QTest::newRow("Englisch") << "Englisch" << false;
    QTest::newRow("anything else is English") << "German" << false;
}

void TestQtTranslations::startFollowsTheSavedLanguage()
{
    QFETCH(QString, saved);
    QFETCH(bool, german);
    ShellFixture fixture;
    fixture.writeSettings(saved, QStringLiteral("5"));
    // Qt's texts are read only after the start has switched from the splash to the main window.
    QCOMPARE(fixture.start(), SplashSequence::Outcome::Switched);

    if (german)
        compareGerman(QtTexts::now());
    else
        compareEnglish(QtTexts::now());
}

void TestQtTranslations::switchChangesThemAtOnce()
{
    ShellFixture fixture;
    fixture.writeSettings(QStringLiteral("Deutsch"), QStringLiteral("5"));
    QCOMPARE(fixture.start(), SplashSequence::Outcome::Switched);

    // Entry 1 is English and entry 0 German, as the compared texts show; each switch must act
    // without a restart.
    switchLanguage(fixture, 1);
    compareEnglish(QtTexts::now());
    switchLanguage(fixture, 0);
    compareGerman(QtTexts::now());
}

void TestQtTranslations::closedWindowLeavesQtInEnglish()
{
    {
        ShellFixture fixture;
        fixture.writeSettings(QStringLiteral("Deutsch"), QStringLiteral("5"));
        QCOMPARE(fixture.start(), SplashSequence::Outcome::Switched);
        compareGerman(QtTexts::now());
    }
    // Once the fixture's scope ends and the window is gone, Qt must be back in English, so the
    // window's translators do not outlive it.
    compareEnglish(QtTexts::now());
}

QTEST_MAIN(TestQtTranslations)
#include "test_qt_translations.moc"
