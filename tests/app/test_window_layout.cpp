// The main window at its design size (1497 x 882) and at a larger maximised
// size, in both languages: every caption of the ribbon, the status strip and
// the pages fits its control. With KELVORA_SCREENSHOT_DIR set, every page is
// also saved there as a PNG to look at.

#include "ShellFixture.h"
#include "support/ClippedCaptions.h"

#include <QTabWidget>
#include <QTest>

class TestWindowLayout : public QObject {
    Q_OBJECT

private slots:
    void captionsFit_data();
    void captionsFit();
};

void TestWindowLayout::captionsFit_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QSize>("size");
    QTest::newRow("German, design size") << "Deutsch" << QSize(1497, 882);
    QTest::newRow("English, design size") << "Englisch" << QSize(1497, 882);
    QTest::newRow("German, maximised") << "Deutsch" << QSize(1920, 1050);
    QTest::newRow("German, smallest screen") << "Deutsch" << QSize(1280, 920);
    QTest::newRow("English, maximised") << "Englisch" << QSize(1920, 1050);
}

void TestWindowLayout::captionsFit()
{
    QFETCH(QString, language);
    QFETCH(QSize, size);

    ShellFixture fixture;
    fixture.writeSettings(language, QStringLiteral("5"));
    fixture.writeDatabase(QStringLiteral("movies.abs"), 12);
    QCOMPARE(fixture.start(), SplashSequence::Outcome::Switched);
    TMainForm* window = fixture.window();
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window->showNormal();
    window->resize(size);
    // It fits the design size, and the smallest screen the program asks for (1280 x 960).
    QVERIFY(window->minimumSizeHint().width() <= 1280);
    QVERIFY(window->minimumSizeHint().height() <= 882);

    const QString folder = qEnvironmentVariable("KELVORA_SCREENSHOT_DIR");
    const QString tag = QStringLiteral("%1_%2x%3").arg(language).arg(size.width()).arg(size.height());
    QTabWidget* pages = window->AdvPageControl1();
    QTabWidget* ribbon = window->findChild<QTabWidget*>(QStringLiteral("AdvOfficePager1"));
    for (int ribbonPage = 0; ribbonPage < ribbon->count(); ++ribbonPage) {
        ribbon->setCurrentIndex(ribbonPage);
        for (int index = 0; index < pages->count(); ++index) {
            pages->setCurrentIndex(index);
            QCoreApplication::processEvents();
            const QList<ClippedCaption> clipped = clippedCaptions(window);
            QVERIFY2(clipped.isEmpty(), qPrintable(pages->widget(index)->objectName() + QStringLiteral(": ") +
                                                   describe(clipped)));
            if (!folder.isEmpty() && (ribbonPage == 0 || index == 0))
                window->grab().save(QDir(folder).filePath(QStringLiteral("%1_ribbon%2_%3.png")
                                                              .arg(tag)
                                                              .arg(ribbonPage)
                                                              .arg(pages->widget(index)->objectName())));
        }
    }
}

QTEST_MAIN(TestWindowLayout)
#include "test_window_layout.moc"
