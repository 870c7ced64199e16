// Exceptions never cross the event loop: the application object shows the
// error's own message in the general error dialog, and the program goes on.

#include "startup/KelvoraApplication.h"
#include "support/ScriptedServices.h"
#include "util/ProgramError.h"

#include <QEvent>
#include <QTest>

#include <stdexcept>

namespace {

// Throws whatever it is told to at its next event.
class FailingReceiver : public QObject {
public:
    std::function<void()> failure;
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User && failure)
            failure();
        return QObject::event(event);
    }
};

} // namespace

class TestGeneralError : public QObject {
    Q_OBJECT

private slots:
    void eventHandlerErrorsReachTheDialog();
};

void TestGeneralError::eventHandlerErrorsReachTheDialog()
{
    auto* application = qobject_cast<KelvoraApplication*>(qApp);
    QVERIFY(application);
    ScriptedDialogs dialogs;
    application->setErrorDialogs(&dialogs);
    FailingReceiver receiver;

    receiver.failure = [] { throw ProgramError(QStringLiteral("Datenbankfehler: no such table: movies")); };
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    QCoreApplication::sendPostedEvents(&receiver);
    receiver.failure = [] { throw std::runtime_error("disk full"); };
    QEvent direct(QEvent::User);
    QCoreApplication::sendEvent(&receiver, &direct);

    QCOMPARE(dialogs.shown.size(), 2);
    QCOMPARE(dialogs.shown[0].kind, QStringLiteral("error"));
    QCOMPARE(dialogs.shown[0].text, QStringLiteral("Datenbankfehler: no such table: movies"));
    QCOMPARE(dialogs.shown[1].text, QStringLiteral("disk full"));
    application->setErrorDialogs(nullptr);
}

int main(int argc, char* argv[])
{
    KelvoraApplication application(argc, argv);
    TestGeneralError test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_general_error.moc"
