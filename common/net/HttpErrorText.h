#pragma once

#include <QAbstractSocket>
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
QString socketFailure(const QUrl& url, QAbstractSocket::SocketError error, const QString& systemText);
QString timedOut(const QUrl& url, int timeoutMs);
QString badStatus(const QUrl& url, int status, const QByteArray& reasonPhrase);
QString tooLong(const QUrl& url, qint64 maxBytes);
// A reply that broke off or was no proper HTTP answer; the reader says how.
QString brokenAnswer(const QUrl& url, const QString& how);
QString tooManyRedirects(const QUrl& url, int maxRedirects);
QString redirectRefused(const QUrl& url, const QUrl& target);
QString cancelled(const QUrl& url);
QString notStored(const QString& filePath, const QString& systemText);

} // namespace HttpErrorText
