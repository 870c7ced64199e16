/*
 * Builds the address pieces of search requests. escaped writes '%' and the given ending characters
 * as '%' plus two uppercase hex digits, then SpacesToPlus turns blanks into '+'.
 */
#include "lookup/SearchTerm.h"

#include <QUrl>

namespace {

QString escaped(const QString& text, QStringView ending)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        // '%' is always escaped so a typed one cannot read as an escape. For example, '#' becomes
        // %23 and '&' becomes %26.
        if (c == QLatin1Char('%') || ending.contains(c))
            result += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            result += c;
    }
    return result;
}

} // namespace

QString SpacesToPlus(const QString& text)
{
    QString result = text;
    return result.replace(QLatin1Char(' '), QLatin1Char('+'));
}

QString searchTermInPath(const QString& title)
{
    return SpacesToPlus(escaped(title, u"/?#"));
}

QString searchTermInQuery(const QString& title)
{
    return SpacesToPlus(escaped(title, u"&#"));
}

QString addressPart(const QString& identifier)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(identifier));
}
