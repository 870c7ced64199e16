/*
 * Replaces each occurrence of the key, first as typed, then percent-encoded, with three asterisks;
 * an empty key returns the text unchanged.
 */
#include "online/KeyMasking.h"

#include <QUrl>

QString withoutKey(const QString& text, const QString& key)
{
    if (key.isEmpty())
        return text;
    const QString mask = QStringLiteral("***");
    QString masked = text;
    masked.replace(key, mask);
    return masked.replace(QString::fromLatin1(QUrl::toPercentEncoding(key)), mask);
}
