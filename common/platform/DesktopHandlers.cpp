/*
 * Turns a path or address into the type the desktop files programs under, then asks xdg-mime for
 * that type's default program; no start, no answer in time, or a failed exit gives an empty
 * optional, not false.
 */
#include "platform/DesktopHandlers.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QUrl>

namespace DesktopHandlers {

namespace {

constexpr int StartLimitMs = 3000;
constexpr int AnswerLimitMs = 5000;

} // namespace

QString handlerType(const QString& documentOrUrl)
{
    if (QFileInfo::exists(documentOrUrl))
        return QMimeDatabase().mimeTypeForFile(documentOrUrl).name();
    // Lower-cased, so MAILTO: and mailto: both give x-scheme-handler/mailto.
    const QString scheme = QUrl(documentOrUrl, QUrl::TolerantMode).scheme().toLower();
    return QStringLiteral("x-scheme-handler/") + scheme;
}

std::optional<bool> hasHandler(const QString& type)
{
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), type});
    if (!query.waitForStarted(StartLimitMs))
        return std::nullopt;
    if (!query.waitForFinished(AnswerLimitMs)) {
        // Killed and reaped before the QProcess goes out of scope.
        query.kill();
        query.waitForFinished();
        return std::nullopt;
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return std::nullopt;
    // The answer is the registered program's desktop file, or nothing at all.
    return !query.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace DesktopHandlers
