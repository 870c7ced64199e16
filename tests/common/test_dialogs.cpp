// The production message boxes: a short message still gets a box wide enough
// for its whole title, the programs' LF CR line breaks show as one break, and
// Escape answers a question as No does and closes a message as OK does.

#include "platform/Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

namespace {

// Presses Escape in the box the next call opens, once it is shown; what the
// box was answers with is told back.
void pressEscapeInTheNextBox(QString* answeredWith)
{
    // A zero-delay timer fires only when an event loop runs. Here that is the modal box's own
    // loop, so by then the box is the active modal widget.
    QTimer::singleShot(0, [answeredWith] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // With no modal box open, the answer says so and the caller's comparison fails.
        if (!box) {
            *answeredWith = QStringLiteral("no box");
            return;
        }
        // Escape is sent to the box itself, and the box picks which button it stands for.
        QTest::keyClick(box, Qt::Key_Escape);
        *answeredWith = box->clickedButton() ? box->clickedButton()->text() : QStringLiteral("nothing");
    });
}

} // namespace

class TestDialogs : public QObject {
    Q_OBJECT

private slots:
    void boxIsWideEnoughForItsTitle_data();
    void boxIsWideEnoughForItsTitle();
    void escapeAnswersNo_data();
    void escapeAnswersNo();
    void escapeClosesAMessage();
};

void TestDialogs::boxIsWideEnoughForItsTitle_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("question");
    QTest::newRow("short information") << "Skarnel-Manager v3.0" << "Eintrag wurde hinzugefügt" << false;
    QTest::newRow("short question") << "Skarnel-Manager v3.0" << "Cover ändern ?" << true;
    QTest::newRow("two short lines") << "Skarnel-Manager UPDATER" << "FEHLER !\n\rBreche ab." << false;
    QTest::newRow("long text, short title") << "FEHLER"
                                            << "Die Hilfedatei konnte nicht gefunden werden !\n\rEine "
                                               "Neuinstallation könnte das Problem beheben oder wende dich ans Forum."
                                            << false;
}

void TestDialogs::boxIsWideEnoughForItsTitle()
{
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(bool, question);

    // makeBox builds the box without running it, so the test can show, measure and hide it itself.
    const std::unique_ptr<QMessageBox> box = QtDialogs::makeBox(Dialogs::Icon::Information, title, text, question);
    box->show();
    // Lets the shown box finish its layout before its width is measured.
    QCoreApplication::processEvents();

    QCOMPARE(box->windowTitle(), title);
    // titleRoom is the width the title needs; the box must be at least that wide.
    QVERIFY2(box->width() >= QtDialogs::titleRoom(title),
             qPrintable(QStringLiteral("%1 < %2").arg(box->width()).arg(QtDialogs::titleRoom(title))));
    // The label is the one QMessageBox names qt_msgbox_label. Each LF CR pair in the text must
    // reach it as a single LF.
    QVERIFY(box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text() == QString(text).replace("\n\r", "\n"));
    box->hide();
}

void TestDialogs::escapeAnswersNo_data()
{
    QTest::addColumn<bool>("yesIsDefault");
    QTest::newRow("No is the default") << false;
    QTest::newRow("Yes is the default") << true;
}

void TestDialogs::escapeAnswersNo()
{
    QFETCH(bool, yesIsDefault);
    QtDialogs dialogs;
    QString answeredWith;
    pressEscapeInTheNextBox(&answeredWith);
    // askYesNo must return false in both rows, so the default button does not change what Escape
    // answers.
    QVERIFY(!dialogs.askYesNo(QStringLiteral("Achtung"), QStringLiteral("Wirklich löschen ?"), Dialogs::Icon::Warning,
                              yesIsDefault));
    // The No button's text is taken from a fresh QMessageBox, so the check holds in whatever
    // language Qt's buttons use.
    QCOMPARE(answeredWith, QMessageBox(QMessageBox::NoIcon, {}, {}, QMessageBox::No).button(QMessageBox::No)->text());
}

void TestDialogs::escapeClosesAMessage()
{
    QtDialogs dialogs;
    QString answeredWith;
    pressEscapeInTheNextBox(&answeredWith);
    dialogs.messageBox(QStringLiteral("FEHLER"), QStringLiteral("Die Hilfedatei konnte nicht gefunden werden !"),
                       Dialogs::Icon::Error);
    // messageBox returns once Escape closes the box, and the button Escape triggered must be OK.
    QCOMPARE(answeredWith, QMessageBox(QMessageBox::NoIcon, {}, {}, QMessageBox::Ok).button(QMessageBox::Ok)->text());
}

QTEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
