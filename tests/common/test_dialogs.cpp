// The production message boxes: a short message still gets a box wide enough
// for its whole title, and the programs' LF CR line breaks show as one break.

#include "platform/Dialogs.h"

#include <QLabel>
#include <QMessageBox>
#include <QtTest>

class TestDialogs : public QObject {
    Q_OBJECT

private slots:
    void boxIsWideEnoughForItsTitle_data();
    void boxIsWideEnoughForItsTitle();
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

    const std::unique_ptr<QMessageBox> box = QtDialogs::makeBox(Dialogs::Icon::Information, title, text, question);
    box->show();
    QCoreApplication::processEvents();

    QCOMPARE(box->windowTitle(), title);
    QVERIFY2(box->width() >= QtDialogs::titleRoom(title),
             qPrintable(QStringLiteral("%1 < %2").arg(box->width()).arg(QtDialogs::titleRoom(title))));
    QVERIFY(box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text() == QString(text).replace("\n\r", "\n"));
    box->hide();
}

QTEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
