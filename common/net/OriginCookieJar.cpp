/*
 * Keeps a separate QNetworkCookieJar for each origin of a URL and builds Cookie header values only
 * from that origin's jar.
 */
#include "net/OriginCookieJar.h"

#include "net/WebAddress.h"

#include <QNetworkCookie>
#include <QNetworkCookieJar>

OriginCookieJar::OriginCookieJar() = default;
OriginCookieJar::~OriginCookieJar() = default;

void OriginCookieJar::store(const QUrl& url, const QList<QByteArray>& setCookieValues)
{
    QList<QNetworkCookie> cookies;
    for (const QByteArray& value : setCookieValues)
        cookies += QNetworkCookie::parseCookies(value);
    if (cookies.isEmpty())
        return;
    // The jar is created only here, after at least one cookie parsed, so Set-Cookie values that
    // yield none leave no entry.
    std::unique_ptr<QNetworkCookieJar>& jar = jars_[WebAddress::origin(url)];
    if (!jar)
        jar = std::make_unique<QNetworkCookieJar>();
    jar->setCookiesFromUrl(cookies, url);
}

QByteArray OriginCookieJar::cookieHeader(const QUrl& url) const
{
    const auto jar = jars_.find(WebAddress::origin(url));
    if (jar == jars_.end())
        return {};
    QList<QByteArray> pairs;
    for (const QNetworkCookie& cookie : jar->second->cookiesForUrl(url))
        pairs.append(cookie.toRawForm(QNetworkCookie::NameAndValueOnly));
    return pairs.join("; ");
}
