#include "net/KeyMasking.h"

namespace KeyMasking {

QString masked(const QString& text, const QString& key)
{
    if (key.isEmpty())
        return text;
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(key));
    // The forms the key takes in an address: as typed, percent-encoded, with
    // its blanks as "+" in a query value, and as an address shows it once
    // read (partly decoded, in a path and in a query value).
    const QString forms[] = {
        key,
        encoded,
        QString::fromLatin1(QUrl::toPercentEncoding(key, " ")).replace(u' ', u'+'),
        QUrl(QStringLiteral("http://h/") + encoded).toString().mid(9),
        QUrl(QStringLiteral("http://h/?k=") + encoded).toString().mid(12),
    };
    QString result = text;
    for (const QString& form : forms)
        if (!form.isEmpty())
            result.replace(form, QStringLiteral("***"));
    return result;
}

QString shownAddress(const QUrl& url, const QString& key)
{
    if (!url.isValid())
        return QStringLiteral("(?)");
    return masked(url.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment),
                  key);
}

} // namespace KeyMasking
