// The desktop's "open" on a freedesktop system: it asks for the registered
// program first, so a missing mail program or PDF viewer is a failure the
// caller sees. Each case runs in a desktop of its own (private XDG folders).

#include "platform/Desktop.h"
#include "platform/DesktopHandlers.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// XDG folders with nothing registered, until a case registers a program.
struct PrivateDesktop {
    // QTemporaryDir removes the folder and its contents when the desktop is destroyed. The XDG
    // variables set below keep pointing here until the next case sets them again.
    QTemporaryDir root;

    PrivateDesktop()
    {
        // The applications folder is created empty, so nothing is registered until registerProgram
        // writes an entry.
        for (const char* folder : {"config", "data/applications", "system"})
            QDir(root.path()).mkpath(QLatin1String(folder));
        // The system's MIME types stay known; its programs do not.
        static const QString types =
            QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("mime"), QStandardPaths::LocateDirectory);
        // Linking the system's mime folder into the private system folder keeps type detection
        // such as application/pdf working, while no system program entries are visible.
        if (!types.isEmpty())
            QFile::link(types, root.filePath(QStringLiteral("system/mime")));
        // The user and system config paths both point at the same empty folder, so no default
        // application from the real session applies.
        qputenv("XDG_CONFIG_HOME", root.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_CONFIG_DIRS", root.filePath(QStringLiteral("config")).toUtf8());
        // registerProgram writes under this data home, in its applications folder.
        qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_DATA_DIRS", root.filePath(QStringLiteral("system")).toUtf8());
        // The generic desktop, whatever session the tests run in.
        for (const char* variable : {"XDG_CURRENT_DESKTOP", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID",
                                     "MATE_DESKTOP_SESSION_ID", "DESKTOP_SESSION", "DESKTOP"})
            qunsetenv(variable);
    }

    void registerProgram(const QString& type)
    {
        // The file name is always the same, so a second registration in one desktop replaces the
        // first.
        QFile entry(root.filePath(QStringLiteral("data/applications/handler.desktop")));
        QVERIFY(entry.open(QIODevice::WriteOnly));
        // Exec runs a command that does nothing, so a match never launches a real program.
        // MimeType lists the type followed by ';'.
        entry.write("[Desktop Entry]\nType=Application\nName=Handler\nExec=true %u\nMimeType=" + type.toUtf8() +
                    ";\n");
    }

    QString pdfFile()
    {
        // The file name has brackets and several dots. The file starts with a PDF header, so it
        // can be recognised by its ending or by its content.
        const QString path = root.filePath(QStringLiteral("Skarnel_(16.12.2026)_.pdf"));
        QFile file(path);
        // If writing fails, the path is still returned and the case proceeds with it.
        if (file.open(QIODevice::WriteOnly))
            file.write("%PDF-1.4\n%%EOF\n");
        return path;
    }
};

} // namespace

class TestDesktopHandlers : public QObject {
    Q_OBJECT

private slots:
    void typesOfDocumentsAndAddresses_data();
    void typesOfDocumentsAndAddresses();
    void registeredProgramIsFound_data();
    void registeredProgramIsFound();
    void openWithoutProgramFails_data();
    void openWithoutProgramFails();
};

void TestDesktopHandlers::typesOfDocumentsAndAddresses_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("type");
    // A mailto address with spaces and a query still maps to the scheme's type.
    QTest::newRow("mail address") << "mailto:support@skarnel.de?subject=Bitte Betreff eintragen"
                                  << "x-scheme-handler/mailto";
    QTest::newRow("web address") << "http://www.skarnel.de" << "x-scheme-handler/http";
    // "<pdf>" is a marker that each case replaces with a real file in its own private folder.
    QTest::newRow("PDF document") << "<pdf>" << "application/pdf";
}

void TestDesktopHandlers::typesOfDocumentsAndAddresses()
{
    QFETCH(QString, target);
    QFETCH(QString, type);
    PrivateDesktop desktop;
    if (target == QLatin1String("<pdf>"))
        target = desktop.pdfFile();
    QCOMPARE(DesktopHandlers::handlerType(target), type);
}

void TestDesktopHandlers::registeredProgramIsFound_data()
{
    QTest::addColumn<QString>("type");
    QTest::newRow("mail program") << "x-scheme-handler/mailto";
    QTest::newRow("PDF viewer") << "application/pdf";
}

void TestDesktopHandlers::registeredProgramIsFound()
{
    QFETCH(QString, type);
    PrivateDesktop desktop;
    // hasHandler returns an optional that must hold an answer here: false before registration and
    // true after.
    QCOMPARE(DesktopHandlers::hasHandler(type), std::optional<bool>(false));
    desktop.registerProgram(type);
    QCOMPARE(DesktopHandlers::hasHandler(type), std::optional<bool>(true));
}

void TestDesktopHandlers::openWithoutProgramFails_data()
{
    QTest::addColumn<QString>("target");
    // An address with a subject, a body and an encoded line break.
    QTest::newRow("e-mail") << "mailto:support@skarnel.de?subject=Bitte Betreff eintragen&Body=Nachricht an uns...%0A";
    QTest::newRow("PDF list") << "<pdf>";
}

void TestDesktopHandlers::openWithoutProgramFails()
{
    QFETCH(QString, target);
    PrivateDesktop desktop;
    if (target == QLatin1String("<pdf>"))
        target = desktop.pdfFile();
    SystemDesktop system;
    // Nothing is registered for either target in this private desktop, so open must report
    // failure.
    QVERIFY(!system.open(target));
}

QTEST_MAIN(TestDesktopHandlers)
#include "test_desktop_handlers.moc"
