// The numbered texts in the real main window: whatever language the program
// starts in and however often the user switches, every control that carries a
// text number shows that number's text in the current language, and every
// number of the table is shown by some control.

#include "ShellFixture.h"
#include "language/UiTexts.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>

#include <set>

namespace {

constexpr int LastTextNumber = 113;

// The texts a control shows for its number, by kind (a control of two kinds shows it twice).
QStringList shownTexts(QWidget* control)
{
    QStringList texts;
    auto* stack = qobject_cast<QStackedWidget*>(control->parentWidget());
    if (auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr)
        texts << tabs->tabText(tabs->indexOf(control));
    if (auto* box = qobject_cast<QGroupBox*>(control))
        texts << box->title();
    if (auto* bar = qobject_cast<QToolBar*>(control))
        texts << bar->windowTitle();
    if (auto* label = qobject_cast<QLabel*>(control))
        texts << label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        texts << button->text();
    if (qobject_cast<QLineEdit*>(control) || qobject_cast<QTextEdit*>(control) ||
        qobject_cast<QPlainTextEdit*>(control) || qobject_cast<QComboBox*>(control))
        texts << control->toolTip();
    return texts;
}

void pickLanguage(ShellFixture& fixture, int entry)
{
    auto* box = fixture.control<QComboBox>("AdvSmoothComboBoxLANGUAGE");
    box->setCurrentIndex(entry);
    emit box->activated(entry);
}

} // namespace

class TestWindowLanguage : public QObject {
    Q_OBJECT

private slots:
    void numberedTextsFollowTheLanguage_data();
    void numberedTextsFollowTheLanguage();
};

void TestWindowLanguage::numberedTextsFollowTheLanguage_data()
{
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QList<int>>("picked");
    QTest::addColumn<bool>("german");
    QTest::newRow("started German") << "Deutsch" << QList<int>{} << true;
    QTest::newRow("started English") << "Englisch" << QList<int>{} << false;
    QTest::newRow("German, then English") << "Deutsch" << QList<int>{1} << false;
    QTest::newRow("English, then German") << "Englisch" << QList<int>{0} << true;
    QTest::newRow("German, English, German") << "Deutsch" << QList<int>{1, 0} << true;
}

void TestWindowLanguage::numberedTextsFollowTheLanguage()
{
    QFETCH(QString, saved);
    QFETCH(QList<int>, picked);
    QFETCH(bool, german);

    ShellFixture fixture;
    fixture.writeSettings(saved, QStringLiteral("5"));
    QCOMPARE(fixture.start(), SplashSequence::Outcome::Switched);
    for (int entry : picked)
        pickLanguage(fixture, entry);

    const int offset = german ? GermanTextOffset : EnglishTextOffset;
    std::set<int> shownNumbers;
    QStringList wrong;
    for (QWidget* control : fixture.window()->findChildren<QWidget*>()) {
        const int number = control->property("tag").toInt();
        if (number <= 0)
            continue;
        shownNumbers.insert(number);
        const QString expected = LoadUiText(number + offset);
        for (const QString& shown : shownTexts(control)) {
            if (shown != expected)
                wrong << QStringLiteral("%1 (%2): \"%3\" instead of \"%4\"")
                             .arg(control->objectName())
                             .arg(number)
                             .arg(shown, expected);
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));

    QStringList missing;
    for (int number = 1; number <= LastTextNumber; ++number) {
        if (!LoadUiText(number).isEmpty() && !shownNumbers.count(number))
            missing << QString::number(number);
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("no control shows text ") + missing.join(u',')));

    // The search-option box shows its hint inside the empty field as well.
    QCOMPARE(fixture.control<QComboBox>("AdvSmoothComboBoxSearchFor")->placeholderText(), LoadUiText(42 + offset));
}

QTEST_MAIN(TestWindowLanguage)
#include "test_window_language.moc"
