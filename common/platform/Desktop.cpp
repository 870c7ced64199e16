#include "platform/Desktop.h"

#include "platform/DesktopHandlers.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>
#include <QWidget>

#include <pwd.h>
#include <unistd.h>

void SystemDesktop::beep()
{
    QApplication::beep();
}

bool SystemDesktop::open(const QString& documentOrUrl)
{
    // A local file is opened as a file; anything with a scheme as an address.
    const QUrl url = QFileInfo::exists(documentOrUrl) ? QUrl::fromLocalFile(documentOrUrl)
                                                       : QUrl(documentOrUrl, QUrl::TolerantMode);
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Web addresses fall back to any browser the launcher finds; everything
    // else needs a registered program, or the launcher fails unseen.
    const bool webAddress = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    if (!webAddress && DesktopHandlers::hasHandler(DesktopHandlers::handlerType(documentOrUrl)) == false)
        return false;
#endif
    return QDesktopServices::openUrl(url);
}

bool SystemDesktop::startDetached(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments, QFileInfo(program).absolutePath());
}

QString SystemDesktop::userName()
{
    for (const char* variable : {"USER", "LOGNAME", "USERNAME"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            return name;
    }
    if (const passwd* entry = getpwuid(getuid()))
        return QString::fromLocal8Bit(entry->pw_name);
    return QString();
}

void SystemDesktop::raiseWindow(QWidget* window)
{
    if (!window)
        return;
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}
