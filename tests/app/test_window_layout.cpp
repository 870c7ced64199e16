// The main window at its design size (1497 x 882) and at a larger maximised
// size, in both languages: every caption of the ribbon, the status strip and
// the pages fits its control. With KELVORA_SCREENSHOT_DIR set, every page is
// also saved there as a PNG to look at.

#include "ShellFixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

namespace {

struct Clipped {
    QString name;
    int width;
    int needed;
};

// Controls whose text is wider than the control (word-wrapped labels and
// pictures excluded).
QList<Clipped> clippedCaptions(QWidget* root)
{
    QList<Clipped> clipped;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(root) || widget->objectName().isEmpty())
            continue;
        int needed = 0;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (label->wordWrap() || label->text().isEmpty())
                continue;
            needed = label->fontMetrics().horizontalAdvance(label->text());
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            if (button->text().isEmpty())
                continue;
            needed = button->sizeHint().width();
        } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
            needed = box->fontMetrics().horizontalAdvance(box->title());
        } else {
            continue;
        }
        if (widget->width() < needed)
            clipped.append({widget->objectName(), widget->width(), needed});
    }
    return clipped;
}

QString describe(const QList<Clipped>& clipped)
{
    QStringList lines;
    for (const Clipped& item : clipped)
        lines << QStringLiteral("%1: %2 < %3").arg(item.name).arg(item.width).arg(item.needed);
    return lines.join(QStringLiteral("; "));
}

} // namespace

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
            const QList<Clipped> clipped = clippedCaptions(window);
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
