// The information page inside the real main window: the typed-out text never
// changes the window's layout, all of it can be read, and wrapped lines stay
// under their own beginning.

#include "ShellFixture.h"
#include "info/InfoAnimation.h"
#include "support/ClippedCaptions.h"
#include "widgets/IndentedTextLabel.h"

#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

namespace {

// Types the whole text out, tick by tick, as the timer would.
void typeOut(InfoAnimation& animation)
{
    for (int ticks = 0; animation.InfoAnimationTimer()->isActive() && ticks < 5000; ++ticks) {
        animation.InfoAnimationTimerTimer();
        if (ticks % 50 == 0)
            QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
}

// Columns of the picture left of x that hold anything but the background.
bool inkLeftOf(const QImage& picture, int x, int fromY, int toY)
{
    for (int y = fromY; y < toY && y < picture.height(); ++y)
        for (int column = 0; column < x && column < picture.width(); ++column)
            if (qGray(picture.pixel(column, y)) < 128)
                return true;
    return false;
}

} // namespace

class TestInfoPage : public QObject {
    Q_OBJECT

private slots:
    void typedTextKeepsTheWindowLayout_data();
    void typedTextKeepsTheWindowLayout();
    void wrappedLinesStayUnderTheirBeginning();
};

void TestInfoPage::typedTextKeepsTheWindowLayout_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QSize>("size");
    QTest::newRow("German, design size") << "Deutsch" << QSize(1497, 882);
    QTest::newRow("English, design size") << "Englisch" << QSize(1497, 882);
    QTest::newRow("German, smallest screen") << "Deutsch" << QSize(1280, 920);
}

void TestInfoPage::typedTextKeepsTheWindowLayout()
{
    QFETCH(QString, language);
    QFETCH(QSize, size);

    ShellFixture fixture;
    fixture.writeSettings(language, QStringLiteral("5"));
    QCOMPARE(fixture.start(), SplashSequence::Outcome::Switched);
    TMainForm* window = fixture.window();
    // Maximised, the window keeps its size: the layout has to make do with it.
    window->showNormal();
    window->setFixedSize(size);
    QCoreApplication::processEvents();

    auto* ribbon = fixture.control<QWidget>("AdvOfficePager1");
    auto* strip = fixture.control<QWidget>("PnlMAININFOS");
    const QRect ribbonBefore = ribbon->geometry();
    const QRect stripBefore = strip->geometry();

    QTabWidget* pages = window->AdvPageControl1();
    pages->setCurrentWidget(fixture.control<QWidget>("TabINFO"));
    InfoAnimation* animation = window->infoAnimation();
    typeOut(*animation);
    QVERIFY(!animation->InfoAnimationTimer()->isActive());

    auto* text = fixture.control<QLabel>("LbInfoText");
    const QString whole = language == QLatin1String("Deutsch") ? animation->germanText() : animation->englishText();
    QCOMPARE(text->text(), whole);
    QCOMPARE(ribbon->geometry(), ribbonBefore);
    QCOMPARE(strip->geometry(), stripBefore);
    const QList<ClippedCaption> clipped = clippedCaptions(window);
    QVERIFY2(clipped.isEmpty(), qPrintable(describe(clipped)));

    // Every line is laid out, and scrolling reaches the first and the last.
    auto* scroll = fixture.control<QScrollArea>("InfoScroll");
    QVERIFY(text->height() >= text->heightForWidth(text->width()));
    QScrollBar* bar = scroll->verticalScrollBar();
    bar->setValue(bar->minimum());
    QCOMPARE(text->mapTo(scroll->viewport(), QPoint(0, 0)).y(), 0);
    bar->setValue(bar->maximum());
    QVERIFY(text->mapTo(scroll->viewport(), QPoint(0, text->height())).y() <= scroll->viewport()->height());

    // Another page afterwards finds the window as it was.
    pages->setCurrentWidget(fixture.control<QWidget>("TabSTART"));
    QCoreApplication::processEvents();
    QCOMPARE(ribbon->geometry(), ribbonBefore);
}

void TestInfoPage::wrappedLinesStayUnderTheirBeginning()
{
    const QString words = QStringLiteral("- Statistik-Menü hinzugefügt | Backupeinspielung-automatisiert und mehr");
    IndentedTextLabel label(QStringLiteral("X\n\t\t") + words);
    label.setFont(QFont(label.font().family(), 20));
    QPalette colours = label.palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, Qt::black);
    label.setPalette(colours);
    label.setAutoFillBackground(true);
    const int width = 420;
    label.resize(width, label.heightForWidth(width));

    const QImage picture = label.grab().toImage();
    const int lineHeight = label.fontMetrics().lineSpacing();
    // The indented line needs several lines at this width.
    QVERIFY(label.height() >= 3 * lineHeight);
    // The first line starts at the left edge, all pieces of the indented one beside it.
    QVERIFY(inkLeftOf(picture, IndentedTextLabel::tabIndent(width), 0, lineHeight));
    QVERIFY(!inkLeftOf(picture, 2 * IndentedTextLabel::tabIndent(width) - 1, lineHeight + 1, picture.height()));
}

QTEST_MAIN(TestInfoPage)
#include "test_info_page.moc"
