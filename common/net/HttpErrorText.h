#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// The words of a failed transfer, for log lines and boxes: what went wrong,
// then the address it happened at. Keys travel in the query of an address
// (the Rotten Tomatoes key), so an address is only ever quoted without its
// query, its user part and its fragment.
namespace HttpErrorText {

QString shownAddress(const QUrl& url);

QString notAWebAddress(const QUrl& url);
QString connectionRefused(const QUrl& url);
QString hostNotFound(const QUrl& url);
QString proxyNotFound(const QUrl& url);
QString connectTimedOut(const QUrl& url);
// The server's identity could not be checked, or the secure channel failed; `why` in words.
QString notSecure(const QUrl& url, const QString& why);
// Any other failure of the connection; the system's own words.
QString connectionFailed(const QUrl& url, const QString& systemText);
// The whole request took longer than its limit.
QString timedOut(const QUrl& url, int timeoutMs);
// Not one byte of the answer for that long.
QString stalled(const QUrl& url, int stallMs);
QString badStatus(const QUrl& url, int status, const QByteArray& reasonPhrase);
QString tooLong(const QUrl& url, qint64 maxBytes);
// A reply that broke off or was no proper HTTP answer; the reader says how.
QString brokenAnswer(const QUrl& url, const QString& how);
QString tooManyRedirects(const QUrl& url, int maxRedirects);
QString redirectRefused(const QUrl& url, const QUrl& target);
QString cancelled(const QUrl& url);
QString notStored(const QString& filePath, const QString& systemText);

} // namespace HttpErrorText
