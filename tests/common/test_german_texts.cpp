// The conversion messages read in English, and in German while the German
// texts are installed (as the German-only updater and converter do at start,
// and the main program while German is chosen). Qt's own texts come along.

#include "platform/GermanQtTexts.h"
#include "util/ConversionErrors.h"

#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <optional>

using Message = std::function<QString(const QString&)>;
// QTest columns and QFETCH need the std::function type to be registered as a metatype.
Q_DECLARE_METATYPE(Message)

class TestGermanTexts : public QObject {
    Q_OBJECT

private slots:
    void conversionMessages_data();
    void conversionMessages();
    void qtButtonsWhileInstalled();
};

void TestGermanTexts::conversionMessages_data()
{
    QTest::addColumn<Message>("message");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("german");
    // Each row passes the message function, the typed text, and the message expected in English
    // and in German.
    QTest::newRow("integer") << Message(ConversionErrors::notAnInteger) << "E" << "'E' is not a valid integer value"
                             << "'E' ist kein gültiger ganzzahliger Wert";
    QTest::newRow("decimal") << Message(ConversionErrors::notADecimal) << "7,5"
                             << "'7,5' is not a valid floating point value" << "'7,5' ist kein gültiger Gleitkommawert";
    QTest::newRow("time") << Message(ConversionErrors::notATime) << "hh:mm:ss" << "'hh:mm:ss' is not a valid time"
                          << "'hh:mm:ss' ist keine gültige Zeit";
    QTest::newRow("running time") << Message(ConversionErrors::notARunningTime) << "-5"
                                  << "'-5' is not a valid running time" << "'-5' ist keine gültige Laufzeit";
    // A text that looks like a place holder is shown as it was typed.
    QTest::newRow("typed %1") << Message(ConversionErrors::notAnInteger) << "%1%2" << "'%1%2' is not a valid integer value"
                              << "'%1%2' ist kein gültiger ganzzahliger Wert";
}

void TestGermanTexts::conversionMessages()
{
    QFETCH(Message, message);
    QFETCH(QString, text);
    QFETCH(QString, english);
    QFETCH(QString, german);

    QCOMPARE(message(text), english);
    {
        // The texts count as installed only while this object lives; the check after the block
        // proves that destroying it restores English.
        const GermanQtTexts installed;
        QCOMPARE(message(text), german);
    }
    QCOMPARE(message(text), english);
}

void TestGermanTexts::qtButtonsWhileInstalled()
{
    // std::optional built in place lets the test remove the German texts in the middle of the
    // function with reset(), instead of only at the end of the scope.
    std::optional<GermanQtTexts> installed(std::in_place);
    // If Qt's German translations are not found, the failure message prints the folder that was
    // searched.
    QVERIFY2(installed->qtTextsFound(), qPrintable(GermanQtTexts::folder()));
    QMessageBox german(QMessageBox::Question, QStringLiteral("patcher"), QStringLiteral("?"),
                       QMessageBox::Yes | QMessageBox::No);
    // The ampersand marks the keyboard shortcut letter, so the German button text has to match
    // "&Ja" exactly.
    QCOMPARE(german.button(QMessageBox::Yes)->text(), QStringLiteral("&Ja"));
    installed.reset();
    QMessageBox english(QMessageBox::Question, QStringLiteral("patcher"), QStringLiteral("?"),
                        QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(english.button(QMessageBox::Yes)->text(), QStringLiteral("&Yes"));
}

// This test uses the full QTEST_MAIN rather than the GUI-less one, because it creates QMessageBox
// widgets, which need an application object with widgets.
QTEST_MAIN(TestGermanTexts)
#include "test_german_texts.moc"
