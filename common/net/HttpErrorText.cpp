/*
 * Builds the failure sentences shown to the user. Each public function puts a reason in front of
 * ": " and the address as shownAddress gives it, except notStored, which names a file instead.
 * Helpers capitalise libcurl or system text, write limits as round durations and sizes, and filter
 * a server's reason phrase down to printable ASCII.
 */
#include "net/HttpErrorText.h"

namespace {

QString at(const QString& reason, const QUrl& url)
{
    return reason + QStringLiteral(": ") + HttpErrorText::shownAddress(url);
}

QString sentence(QString text)
{
    // Only the first character is raised; e.g. "connection reset by peer" gives "Connection reset
    // by peer".
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

QString duration(int milliseconds)
{
    // E.g. 30000 gives "30 seconds", 1000 gives "1 second", and 1500 gives "1500 ms".
    if (milliseconds % 1000 != 0)
        return QStringLiteral("%1 ms").arg(milliseconds);
    const int seconds = milliseconds / 1000;
    return seconds == 1 ? QStringLiteral("1 second") : QStringLiteral("%1 seconds").arg(seconds);
}

// Limits are round numbers of bytes, so they are told exactly.
QString size(qint64 bytes)
{
    // E.g. 10485760 gives "10 MiB", 3072 gives "3 KiB", and 1500 gives "1500 bytes". Zero and
    // negative values fall through to bytes.
    if (bytes > 0 && bytes % (1 << 20) == 0)
        return QStringLiteral("%1 MiB").arg(bytes >> 20);
    if (bytes > 0 && bytes % 1024 == 0)
        return QStringLiteral("%1 KiB").arg(bytes >> 10);
    return QStringLiteral("%1 bytes").arg(bytes);
}

// A server's reason phrase is shown to the user: printable ASCII only, and short.
QString printable(const QByteArray& phrase)
{
    QString text;
    // The phrase is cut to 60 bytes before filtering. Bytes from 0x80 up are negative as char,
    // fail the first test and are dropped.
    for (const char c : phrase.left(60)) {
        if (c >= 0x20 && c < 0x7f)
            text += QLatin1Char(c);
    }
    return text.trimmed();
}

} // namespace

namespace HttpErrorText {

QString shownAddress(const QUrl& url)
{
    return url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment);
}

QString notAWebAddress(const QUrl& url)
{
    // An address Qt cannot parse is not quoted at all: its text would carry the query.
    const QString shown = url.isValid() ? shownAddress(url) : QString();
    // An invalid address, and a valid one whose shown text is empty, both get a sentence without
    // any address.
    if (shown.isEmpty())
        return url.isEmpty() ? QStringLiteral("No address given") : QStringLiteral("Not a valid web address");
    return at(QStringLiteral("Not a web address"), url);
}

QString connectionRefused(const QUrl& url)
{
    return at(QStringLiteral("Connection refused"), url);
}

QString hostNotFound(const QUrl& url)
{
    return at(QStringLiteral("Host not found"), url);
}

QString proxyNotFound(const QUrl& url)
{
    return at(QStringLiteral("The proxy was not found"), url);
}

QString connectTimedOut(const QUrl& url)
{
    return at(QStringLiteral("The connection timed out"), url);
}

QString notSecure(const QUrl& url, const QString& why)
{
    return at(QStringLiteral("No secure connection (%1)").arg(why), url);
}

QString connectionFailed(const QUrl& url, const QString& systemText)
{
    // An empty system text gives a generic sentence.
    return at(systemText.isEmpty() ? QStringLiteral("The connection failed") : sentence(systemText), url);
}

QString timedOut(const QUrl& url, int timeoutMs)
{
    return at(QStringLiteral("No complete answer within %1").arg(duration(timeoutMs)), url);
}

QString stalled(const QUrl& url, int stallMs)
{
    return at(QStringLiteral("No answer for %1").arg(duration(stallMs)), url);
}

QString badStatus(const QUrl& url, int status, const QByteArray& reasonPhrase)
{
    const QString reason = printable(reasonPhrase);
    // E.g. 503 with "Service Unavailable" gives "The server answered HTTP 503 Service Unavailable:
    // " followed by the address. An empty phrase leaves no trailing blank.
    return at(QStringLiteral("The server answered HTTP %1%2")
                  .arg(status)
                  .arg(reason.isEmpty() ? QString() : QLatin1Char(' ') + reason),
              url);
}

QString tooLong(const QUrl& url, qint64 maxBytes)
{
    return at(QStringLiteral("The answer is longer than %1").arg(size(maxBytes)), url);
}

QString brokenAnswer(const QUrl& url, const QString& how)
{
    return at(sentence(how), url);
}

QString tooManyRedirects(const QUrl& url, int maxRedirects)
{
    return at(QStringLiteral("More than %1 redirects").arg(maxRedirects), url);
}

QString redirectRefused(const QUrl& url, const QUrl& target)
{
    const QString shown = target.isValid() ? shownAddress(target) : QString();
    return at(QStringLiteral("Redirect not followed to %1").arg(shown.isEmpty() ? QStringLiteral("an invalid address") : shown),
              url);
}

QString cancelled(const QUrl& url)
{
    return at(QStringLiteral("Cancelled"), url);
}

QString notStored(const QString& filePath, const QString& systemText)
{
    // Names the local file path rather than an address, since the failure is about storing.
    return QStringLiteral("Cannot write %1: %2").arg(filePath, systemText);
}

} // namespace HttpErrorText
