#include "net/KeyMasking.h"

namespace KeyMasking {

QString masked(const QString& text, const QString& key)
{
    if (key.isEmpty())
        return text;
    const QString mask = QStringLiteral("***");
    QString result = text;
    result.replace(key, mask);
    result.replace(QString::fromLatin1(QUrl::toPercentEncoding(key)), mask);
    // A query value may carry its blanks as "+".
    return result.replace(QString::fromLatin1(QUrl::toPercentEncoding(key, " ")).replace(u' ', u'+'), mask);
}

QString shownAddress(const QUrl& url, const QString& key)
{
    if (!url.isValid())
        return QStringLiteral("(?)");
    return masked(url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment), key);
}

} // namespace KeyMasking
