/*
 * Filters answer text one UTF-16 code unit at a time. Depending on the Lines mode, layout
 * characters are kept or collapsed, controls and direction marks are removed, and everything else
 * is copied. One flag remembers whether the last unit seen was layout, which is how a run of
 * breaks becomes a single blank.
 */
#include "net/AnswerText.h"

namespace AnswerText {

namespace {

bool isLayout(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == u'\t' || c == u'\u2028' || c == u'\u2029';
}

bool isDropped(char16_t c)
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) // C0 and C1 controls, DEL
        || (c >= 0x202a && c <= 0x202e)         // embeddings and overrides
        || (c >= 0x2066 && c <= 0x2069)         // isolates
        || c == 0xfeff;                         // byte-order mark
}

} // namespace

QString cleaned(const QString& text, Lines lines)
{
    QString result;
    result.reserve(text.size());
    bool inLayoutRun = false;
    for (const QChar character : text) {
        const char16_t c = character.unicode();
        if (isLayout(c)) {
            if (lines == Lines::Kept)
                result += character;
            else if (!inLayoutRun)
                result += u' ';
            inLayoutRun = true;
            continue;
        }
        // Layout is tested first because the break and tab characters are below 0x20 too. A
        // dropped unit does not end a layout run, so in Joined mode "a\n\x07\nb" gives "a b", with
        // one blank.
        if (isDropped(c))
            continue;
        inLayoutRun = false;
        result += character;
    }
    return result;
}

} // namespace AnswerText
