// Every entry of the style box, in both languages: on every page of the
// window, with each ribbon page, all writing can be read against what lies
// behind it. With KELVORA_SCREENSHOT_DIR set, every view is saved there as a
// PNG to look at.

#include "ShellFixture.h"
#include "info/InfoAnimation.h"
#include "support/Readability.h"

#include <QDir>
#include <QTabWidget>
#include <QTest>

namespace {

// Below this the writing melts into its background (light grey on light
// blue is about 1.4); the red and green state colours on sky blue reach 2.3.
constexpr double ReadableContrast = 2.0;

const char* const LookNames[] = {"SkyBlue", "Office", "Metro", "DarkRed", "XMas", "Gold"};

} // namespace

class TestLooks : public QObject {
    Q_OBJECT

private slots:
    void everyTextIsReadable_data();
    void everyTextIsReadable();
};

void TestLooks::everyTextIsReadable_data()
{
    QTest::addColumn<int>("look");
    QTest::addColumn<QString>("language");
    for (int look = 0; look < 6; ++look)
        for (const char* language : {"Deutsch", "Englisch"})
            QTest::addRow("%s, %s", LookNames[look], language) << look << QString::fromLatin1(language);
}

void TestLooks::everyTextIsReadable()
{
    QFETCH(int, look);
    QFETCH(QString, language);

    ShellFixture fixture;
    fixture.writeSettings(language, QStringLiteral("5"), QString::number(look));
    fixture.writeDatabase(QStringLiteral("movies.abs"), 12);
    QCOMPARE(fixture.start(), SplashSequence::Outcome::Switched);
    TMainForm* window = fixture.window();
    window->showNormal();
    window->setFixedSize(1497, 882);

    const QString folder = qEnvironmentVariable("KELVORA_SCREENSHOT_DIR");
    QTabWidget* pages = window->AdvPageControl1();
    auto* ribbon = fixture.control<QTabWidget>("AdvOfficePager1");
    for (int ribbonPage = 0; ribbonPage < ribbon->count(); ++ribbonPage) {
        ribbon->setCurrentIndex(ribbonPage);
        for (int index = 0; index < pages->count(); ++index) {
            if (ribbonPage > 0 && index > 0)
                continue;
            pages->setCurrentIndex(index);
            if (pages->currentWidget()->objectName() == QLatin1String("TabINFO")) {
                for (int tick = 0; window->infoAnimation()->InfoAnimationTimer()->isActive() && tick < 5000; ++tick)
                    window->infoAnimation()->InfoAnimationTimerTimer();
            }
            QCoreApplication::processEvents();
            const QString view = QStringLiteral("%1 ribbon %2").arg(pages->currentWidget()->objectName()).arg(ribbonPage);
            const QList<UnreadableText> unreadable = unreadableTexts(window, ReadableContrast);
            if (!folder.isEmpty())
                window->grab().save(QDir(folder).filePath(QStringLiteral("look_%1_%2_ribbon%3_%4.png")
                                                              .arg(QLatin1String(LookNames[look]), language)
                                                              .arg(ribbonPage)
                                                              .arg(pages->currentWidget()->objectName())));
            QVERIFY2(unreadable.isEmpty(), qPrintable(view + QStringLiteral(": ") + describe(unreadable)));
        }
    }
}

QTEST_MAIN(TestLooks)
#include "test_looks.moc"
