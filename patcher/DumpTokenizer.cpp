/*
 * Cuts the dump into blanks, comments, quoted texts, backquoted names, words and one-byte symbols.
 * next() reads one token from at_, counts the newlines it spans into line_ and advances. A text or
 * comment that never closes records its starting line in unclosedLine_. From then on next()
 * returns false on every call.
 */
#include "DumpTokenizer.h"

#include <cstring>

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Letters, digits, '_', '$', '.' and every byte of the upper half (umlauts of
// the 8-bit code page) make words, as in MySQL's unquoted names and numbers.
bool isWordByte(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '$'
           || u == '.' || u >= 0x80;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

bool DumpToken::isKeyword(const char* keyword, QByteArrayView dump) const
{
    // The whole token must match, so "INSERTS" is not INSERT.
    return kind == Kind::Word && dump.sliced(begin, end - begin).compare(keyword, Qt::CaseInsensitive) == 0;
}

void DumpTokenizer::countLines(qsizetype from, qsizetype to)
{
    const char* data = dump_.data();
    // next() stamps token.line before this count, so a token's line is that of its first byte.
    for (const char* p = data + from; p < data + to;) {
        const void* found = std::memchr(p, '\n', size_t(data + to - p));
        if (!found)
            break;
        ++line_;
        p = static_cast<const char*>(found) + 1;
    }
}

// The offset after the closing quote, or -1 when the text never ends.
qsizetype DumpTokenizer::quotedEnd(qsizetype from, char quote, bool backslashEscapes)
{
    const qsizetype n = dump_.size();
    for (qsizetype i = from + 1; i < n; ++i) {
        const char c = dump_.at(i);
        if (backslashEscapes && c == '\\') {
            // A backslash hides the next byte, so 'a\'b' is one text; a backslash as the last byte
            // runs past the end and gives -1.
            ++i;
        } else if (c == quote) {
            if (i + 1 < n && dump_.at(i + 1) == quote)
                ++i; // a doubled quote stands for itself
            else
                return i + 1;
        }
    }
    return -1;
}

qsizetype DumpTokenizer::wordEnd(qsizetype from) const
{
    const qsizetype n = dump_.size();
    qsizetype i = from;
    while (i < n) {
        const char c = dump_.at(i);
        if (isWordByte(c)) {
            ++i;
        } else if ((c == '+' || c == '-') && isDigit(dump_.at(from)) && (dump_.at(i - 1) == 'e' || dump_.at(i - 1) == 'E')
                   && i + 1 < n && isDigit(dump_.at(i + 1))) {
            ++i; // the exponent of a number: 1.5e+10
        } else {
            break;
        }
    }
    return i;
}

bool DumpTokenizer::next(DumpToken& token)
{
    const qsizetype n = dump_.size();
    if (at_ >= n || unclosedLine_ != 0)
        return false;
    const qsizetype begin = at_;
    const char c = dump_.at(begin);
    const char following = begin + 1 < n ? dump_.at(begin + 1) : '\0';
    qsizetype end = begin + 1;
    DumpToken::Kind kind = DumpToken::Kind::Symbol;

    if (isSpace(c)) {
        kind = DumpToken::Kind::Space;
        while (end < n && isSpace(dump_.at(end)))
            ++end;
    } else if (c == '#' || (c == '-' && following == '-' && (begin + 2 >= n || isSpace(dump_.at(begin + 2))))) {
        kind = DumpToken::Kind::Comment;
        const qsizetype lineEnd = dump_.indexOf('\n', begin);
        end = lineEnd < 0 ? n : lineEnd;
    } else if (c == '/' && following == '*') {
        kind = DumpToken::Kind::Comment;
        const qsizetype close = dump_.sliced(begin + 2).indexOf("*/");
        end = close < 0 ? -1 : begin + 2 + close + 2;
    } else if (c == '\'' || c == '"') {
        kind = DumpToken::Kind::Text;
        end = quotedEnd(begin, c, true);
    } else if (c == '`') {
        kind = DumpToken::Kind::Name;
        end = quotedEnd(begin, c, false);
    } else if (isWordByte(c)) {
        kind = DumpToken::Kind::Word;
        end = wordEnd(begin);
    }

    if (end < 0) {
        unclosedLine_ = line_;
        return false;
    }
    token.kind = kind;
    token.begin = begin;
    token.end = end;
    token.line = line_;
    countLines(begin, end);
    at_ = end;
    return true;
}
