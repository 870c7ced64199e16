/*
 * Screens version texts by length and, for server answers, by form: known and same cap a text at
 * MaxLength, and published also caps the raw body at MaxAnswerBytes before it decodes anything.
 */
#include "settings/VersionText.h"

#include "util/Windows1252.h"

#include <QRegularExpression>

std::optional<QString> VersionText::known(const QString& text)
{
    // Exactly MaxLength (64) characters still counts as known; 65 gives nothing.
    if (text.size() > MaxLength)
        return std::nullopt;
    return text;
}

bool VersionText::same(const QString& first, const QString& second)
{
    if (!known(first) || !known(second))
        return false;
    return QString::compare(first, second, Qt::CaseInsensitive) == 0;
}

std::optional<QString> VersionText::published(const QByteArray& body)
{
    if (body.size() > MaxAnswerBytes)
        return std::nullopt;
    // Only CR LF pairs go, so "3.1\r\n" becomes "3.1", but a lone LF stays and then fails the
    // pattern.
    const QString text = Windows1252::decode(body).remove(QStringLiteral("\r\n"));
    // Anchored as a whole: "$" alone would let a final line break through.
    static const QRegularExpression version(
        QRegularExpression::anchoredPattern(QStringLiteral("[vV]?[0-9][0-9A-Za-z._+-]*")));
    if (text.size() > MaxLength || !version.match(text).hasMatch())
        return std::nullopt;
    return text;
}
