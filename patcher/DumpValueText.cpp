/*
 * Turns one quoted value of the dump into the text it stands for. Values with no backslash and no
 * quote inside pass straight to the Windows-1252 decoder. Any other value is rebuilt byte by byte:
 * backslash escapes go through unescaped(), and doubled quotes collapse to one. For example,
 * 'it\'s' and 'it''s' both give it's.
 */
#include "DumpValueText.h"

#include "util/Windows1252.h"

namespace {

// The bytes an escaped character stands for. An empty view means the character after the backslash
// stands for itself, except for '0', which stands for nothing.
QByteArrayView unescaped(char escaped)
{
    switch (escaped) {
    case '0': return {}; // SQLite texts end at NUL; the character is dropped
    case 'b': return "\b";
    case 'n': return "\n";
    case 'r': return "\r";
    case 't': return "\t";
    case 'Z': return "\x1A";
    case '%': return "\\%";
    case '_': return "\\_";
    default: return {};
    }
}

} // namespace

QString dumpValueText(QByteArrayView quoted)
{
    const char quote = quoted.front();
    const QByteArrayView body = quoted.sliced(1, quoted.size() - 2);
    if (!body.contains('\\') && !body.contains(quote))
        return Windows1252::decode(body.toByteArray());

    QByteArray bytes;
    bytes.reserve(body.size());
    for (qsizetype i = 0; i < body.size(); ++i) {
        const char c = body.at(i);
        // A backslash that is the body's last byte has nothing to escape and is kept as it is.
        if (c == '\\' && i + 1 < body.size()) {
            const char escaped = body.at(++i);
            const QByteArrayView stands = unescaped(escaped);
            if (!stands.isEmpty() || escaped == '0')
                bytes += stands;
            else
                bytes += escaped;
        } else if (c == quote && i + 1 < body.size() && body.at(i + 1) == quote) {
            bytes += quote;
            ++i;
        } else {
            bytes += c;
        }
    }
    return Windows1252::decode(bytes);
}
