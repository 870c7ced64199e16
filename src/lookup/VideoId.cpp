/*
 * Checks an identifier one character at a time: it passes only with exactly Length characters,
 * each an ASCII letter, digit, "-" or "_".
 */
#include "lookup/VideoId.h"

#include <algorithm>

namespace VideoId {

bool isCharacter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_';
}

bool isValid(const QString& text)
{
    return text.size() == Length && std::all_of(text.begin(), text.end(), [](QChar c) { return isCharacter(c.unicode()); });
}

} // namespace VideoId
