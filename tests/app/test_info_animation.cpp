/*
 * Checks the info page's typing animation and the two texts it types. Each test builds a Page,
 * whose InfoAnimation is given the shared CurrentLanguage and the page widget, and advances it by
 * calling the timer slot directly, so each tick is one synchronous step. start picks the text of
 * the current language and clears the label; each tick appends the next character of the text for
 * the language current at that tick. The animation stops once the position passes the end of the
 * shorter of the two texts.
 */
#include "info/InfoAnimation.h"
#include "info/InfoTexts.h"
#include "language/CurrentLanguage.h"

#include <QLabel>
#include <QTest>

#include <memory>

namespace {

const QString HomePage = QStringLiteral("http://127.0.0.1:8080/skarnel");

QString tabs(int count)
{
    return QString(count, QLatin1Char('\t'));
}

// The information page with its label, and the animation driving it.
struct Page {
    // Starts German; tests switch it with setGerman, and the animation follows from its next tick
    // on.
    CurrentLanguage language{true};
    std::unique_ptr<QWidget> TabINFO = std::make_unique<QWidget>();
    // Owned by TabINFO as its parent and deleted with it; its placeholder text is what remains
    // when a tick comes before any start.
    QLabel* LbInfoText = new QLabel(QStringLiteral("INFOTEXT HIER AUSGEBEN..."), TabINFO.get());
    InfoAnimation animation{language, TabINFO.get(), HomePage};

    // The name is given after the animation is built, yet before any start or tick, and the tests
    // then see this label updated.
    Page() { LbInfoText->setObjectName(QStringLiteral("LbInfoText")); }

    // Calls the timer's slot directly, so a test advances exactly as many characters as it asks
    // for.
    void tick(int times)
    {
        for (int i = 0; i < times; ++i)
            animation.InfoAnimationTimerTimer();
    }
};

} // namespace

class TestInfoAnimation : public QObject {
    Q_OBJECT

private slots:
    void textsAreLaidOutLineByLine_data();
    void textsAreLaidOutLineByLine();
    void firstTickWithoutChosenTextStopsTheTimer();
    void eachTickAppendsOneCharacter();
    void typesTheWholeTextThenStops();
    void languageSwitchContinuesAtTheSamePosition();
    void stopsAtTheEndOfTheShorterText_data();
    void stopsAtTheEndOfTheShorterText();
    void reopeningStartsAgain();
};

void TestInfoAnimation::textsAreLaidOutLineByLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("hyphens");
    QTest::addColumn<QString>("firstFeature");
    QTest::addColumn<QString>("lastFeature");
    QTest::addColumn<QString>("attribution");

    QTest::newRow("German") << InfoTexts::german(HomePage) << 57 << QString("- portable Datenbank für Filme")
                            << QString("für mehr Stuff, Apps und Co.")
                            << QString("Dieses Produkt verwendet die TMDB-API, wird aber von TMDB weder unterstützt "
                                       "noch zertifiziert.");
    QTest::newRow("English") << InfoTexts::english(HomePage) << 56 << QString("- portable Database for your movies")
                             << QString("for more Stuff and Apps")
                             << QString("This product uses the TMDB API but is not endorsed or certified by TMDB.");
}

void TestInfoAnimation::textsAreLaidOutLineByLine()
{
    QFETCH(QString, text);
    QFETCH(int, hyphens);
    QFETCH(QString, firstFeature);
    QFETCH(QString, lastFeature);
    QFETCH(QString, attribution);

    QVERIFY(!text.contains(QLatin1Char('\r')));
    const QStringList lines = text.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 26);
    QVERIFY(lines[0].startsWith(tabs(6) + "..:: Skarnel-Manager v3.0"));
    QVERIFY(lines[0].endsWith(" ::.."));
    // The rule's length differs by language: 57 hyphens in German, 56 in English.
    QCOMPARE(lines[1], tabs(6) + QString(hyphens, QLatin1Char('-')));
    QCOMPARE(lines[2], tabs(8) + "__//Features\\\\__");
    QCOMPARE(lines[3], QString());
    QCOMPARE(lines[4], tabs(7) + firstFeature);
    QCOMPARE(lines[12], tabs(7) + "- ...");
    QCOMPARE(lines[13], tabs(7) + "__// Update LOG \\\\__");
    QCOMPARE(lines[21], tabs(7) + lastFeature);
    QCOMPARE(lines[22], QString());
    QVERIFY(lines[23].startsWith(tabs(6)));
    QVERIFY(!lines[23].startsWith(tabs(7)));
    QVERIFY(lines[23].endsWith(HomePage));
    // TMDb's terms ask for this attribution wherever its data are used.
    QCOMPARE(lines[24], QString());
    QCOMPARE(lines[25], tabs(6) + attribution);
}

// The timer already runs at 84 ms after construction, so a tick can come before start has chosen a
// text; that tick only stops the timer and leaves the placeholder.
void TestInfoAnimation::firstTickWithoutChosenTextStopsTheTimer()
{
    Page page;
    QCOMPARE(page.animation.InfoAnimationTimer()->interval(), 84);
    QCOMPARE(page.animation.InfoAnimationTimer()->objectName(), QString("InfoAnimationTimer"));
    QVERIFY(page.animation.InfoAnimationTimer()->isActive());

    page.tick(1);

    QVERIFY(!page.animation.InfoAnimationTimer()->isActive());
    QCOMPARE(page.LbInfoText->text(), QString("INFOTEXT HIER AUSGEBEN..."));
    QCOMPARE(page.animation.InfoTextPos(), 1);
}

void TestInfoAnimation::eachTickAppendsOneCharacter()
{
    Page page;
    page.animation.start();
    QCOMPARE(page.LbInfoText->text(), QString());
    // InfoTextPos counts from 1: after n ticks the label holds the first n characters and the
    // position is n + 1.
    QCOMPARE(page.animation.InfoTextPos(), 1);
    QVERIFY(page.animation.InfoAnimationTimer()->isActive());

    const QString german = page.animation.germanText();
    for (int shown = 1; shown <= 12; ++shown) {
        page.tick(1);
        QCOMPARE(page.LbInfoText->text(), german.left(shown));
        QCOMPARE(page.animation.InfoTextPos(), shown + 1);
    }
}

void TestInfoAnimation::typesTheWholeTextThenStops()
{
    Page page;
    page.language.setGerman(false);
    page.animation.start();
    const QString english = page.animation.englishText();

    // After as many ticks as the text has characters the whole text shows and the timer still
    // runs; the next tick stops it and puts the position back to 1 without clearing the label.
    page.tick(int(english.size()));
    QCOMPARE(page.LbInfoText->text(), english);
    QVERIFY(page.animation.InfoAnimationTimer()->isActive());

    page.tick(1);
    QVERIFY(!page.animation.InfoAnimationTimer()->isActive());
    QCOMPARE(page.animation.InfoTextPos(), 1);
    QCOMPARE(page.LbInfoText->text(), english);
}

void TestInfoAnimation::languageSwitchContinuesAtTheSamePosition()
{
    Page page;
    page.animation.start();
    page.tick(40);
    page.language.setGerman(false);
    page.tick(5);

    // Forty German characters, then characters 40 to 44 of the English text; 45 ticks leave the
    // position at 46.
    const QString expected = page.animation.germanText().left(40) + page.animation.englishText().mid(40, 5);
    QCOMPARE(page.LbInfoText->text(), expected);
    QCOMPARE(page.animation.InfoTextPos(), 46);
}

void TestInfoAnimation::stopsAtTheEndOfTheShorterText_data()
{
    QTest::addColumn<bool>("startGerman");
    QTest::newRow("German chosen, then English") << true;
    QTest::newRow("English chosen, then German") << false;
}

void TestInfoAnimation::stopsAtTheEndOfTheShorterText()
{
    QFETCH(bool, startGerman);
    Page page;
    page.language.setGerman(startGerman);
    page.animation.start();
    page.language.setGerman(!startGerman);

    const int shorter = int(std::min(page.animation.germanText().size(), page.animation.englishText().size()));
    int ticks = 0;
    // Bounded at shorter + 1 ticks, so an animation that never stops fails the test instead of
    // looping forever.
    while (page.animation.InfoAnimationTimer()->isActive() && ticks <= shorter + 1) {
        page.tick(1);
        ++ticks;
    }
    QVERIFY(!page.animation.InfoAnimationTimer()->isActive());
    // The language is switched before the first tick, so every character comes from the other
    // language's text, and typing ends at the shorter of the two lengths.
    QCOMPARE(page.LbInfoText->text().size(), shorter);
    const QString current = startGerman ? page.animation.englishText() : page.animation.germanText();
    QCOMPARE(page.LbInfoText->text(), current.left(shorter));
}

void TestInfoAnimation::reopeningStartsAgain()
{
    Page page;
    page.animation.start();
    page.tick(30);
    page.language.setGerman(false);
    // A second start resets label and position and takes the text of the language current now,
    // here English.
    page.animation.start();

    QCOMPARE(page.LbInfoText->text(), QString());
    QCOMPARE(page.animation.InfoTextPos(), 1);
    QCOMPARE(page.animation.chosenText(), page.animation.englishText());
    page.tick(3);
    QCOMPARE(page.LbInfoText->text(), page.animation.englishText().left(3));
}

QTEST_MAIN(TestInfoAnimation)
#include "test_info_animation.moc"
