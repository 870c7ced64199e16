#pragma once

#include <QByteArray>
#include <QList>
#include <QUrl>

#include <map>
#include <memory>

class QNetworkCookieJar;

// The cookies one client was given, kept apart per server (host and port): a
// cookie goes back only to the server that set it, never to another host or
// another port of the same host, whatever the cookie's domain says.
class OriginCookieJar {
public:
    OriginCookieJar();
    ~OriginCookieJar();

    // Takes the values of the Set-Cookie headers of an answer from that address.
    void store(const QUrl& url, const QList<QByteArray>& setCookieValues);
    // The Cookie header's value for a request to that address; empty without cookies.
    QByteArray cookieHeader(const QUrl& url) const;

private:
    std::map<QString, std::unique_ptr<QNetworkCookieJar>> jars_;
};
