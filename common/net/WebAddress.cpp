/*
 * Decides which addresses may be fetched, which statuses count as redirects and which redirects
 * may be followed.
 */
#include "net/WebAddress.h"

namespace WebAddress {

bool isFetchable(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool isSecure(const QUrl& url)
{
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

QString origin(const QUrl& url)
{
    const int port = url.port(isSecure(url) ? 443 : 80);
    return url.host(QUrl::FullyEncoded).toLower() + QLatin1Char(':') + QString::number(port);
}

bool isRedirect(int status)
{
    // Any other status, 300 and 304 among them, is not treated as a redirect.
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool mayRedirect(const QUrl& from, const QUrl& to)
{
    // http to https is allowed; https to http is not.
    return isFetchable(to) && (!isSecure(from) || isSecure(to));
}

} // namespace WebAddress
