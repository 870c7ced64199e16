#include "MySqlScript.h"

namespace {

// What a MySQL backslash escape inside a literal stands for.
QString unescaped(QChar escaped)
{
    switch (escaped.unicode()) {
    case '0': return QString(); // SQLite texts end at NUL; the character is dropped
    case 'b': return QStringLiteral("\b");
    case 'n': return QStringLiteral("\n");
    case 'r': return QStringLiteral("\r");
    case 't': return QStringLiteral("\t");
    case 'Z': return QString(QChar(0x1A));
    case '%': return QStringLiteral("\\%");
    case '_': return QStringLiteral("\\_");
    case '\'': return QStringLiteral("''");
    default: return QString(escaped);
    }
}

// Copies a quoted name or comment unchanged; returns the index after it.
qsizetype copyUntil(const QString& script, qsizetype from, const QString& end, QString& out)
{
    // With no end marker the rest of the script is copied, and the returned index is the script's
    // size, which ends the main loop.
    const qsizetype stop = script.indexOf(end, from);
    const qsizetype after = stop < 0 ? script.size() : stop + end.size();
    out += QStringView(script).mid(from, after - from);
    return after;
}

} // namespace

QString mySqlLiteralsToSqlite(const QString& script)
{
    QString out;
    out.reserve(script.size() + script.size() / 16);
    qsizetype i = 0;
    const qsizetype n = script.size();
    while (i < n) {
        const QChar c = script.at(i);
        if (c == u'`' || c == u'"') {
            // out += c returns out, so the opening quote is appended before the name is copied up
            // to and including the matching quote.
            i = copyUntil(script, i + 1, QString(c), out += c);
        } else if (c == u'-' && i + 1 < n && script.at(i + 1) == u'-') {
            // A -- comment is copied through its newline. On a last line without one, it runs to
            // the end of the script.
            i = copyUntil(script, i, QStringLiteral("\n"), out);
        } else if (c == u'/' && i + 1 < n && script.at(i + 1) == u'*') {
            i = copyUntil(script, i, QStringLiteral("*/"), out);
        } else if (c == u'\'') {
            out += c;
            ++i;
            while (i < n) {
                const QChar d = script.at(i);
                // A backslash that is the last character of the script is not an escape and is
                // copied as it is.
                if (d == u'\\' && i + 1 < n) {
                    out += unescaped(script.at(i + 1));
                    i += 2;
                } else if (d == u'\'' && i + 1 < n && script.at(i + 1) == u'\'') {
                    out += QStringLiteral("''");
                    i += 2;
                } else {
                    out += d;
                    ++i;
                    // A literal with no closing quote runs to the end of the script.
                    if (d == u'\'')
                        break;
                }
            }
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}
