/*
 * Builds the wire request from the caller's description, placing the key as a Bearer header or as
 * a query value.
 */
#include "net/ServiceRequest.h"

#include <QUrl>

bool ServiceRequest::isReadAccessToken(const QString& key)
{
    // A JWT's header is Base64 of '{"', which always begins like this.
    return key.startsWith(QLatin1String("eyJ"));
}

HttpRequest ServiceRequest::wireRequest() const
{
    HttpRequest wire = http;
    QString placed = address;
    if (!key.isEmpty()) {
        if (tokenAsBearer && isReadAccessToken(key)) {
            wire.headers.append({"Authorization", "Bearer " + key.toUtf8()});
        } else {
            placed += QLatin1Char(placed.contains(u'?') ? '&' : '?') + keyQueryName + QLatin1Char('=')
                + QString::fromLatin1(QUrl::toPercentEncoding(key));
        }
    }
    wire.url = QUrl(placed);
    return wire;
}
