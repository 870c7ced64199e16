#include "FoldedContains.h"

#include "UpperCaseFold.h"

#include <cstring>

namespace {

using Byte = unsigned char;

const Byte* bytes(QByteArrayView view)
{
    return reinterpret_cast<const Byte*>(view.data());
}

// SQLite's reading of one character: a lead byte and the continuation bytes after it.
const Byte* nextCharacter(const Byte* p, const Byte* end)
{
    if (*p++ >= 0xC0) {
        while (p < end && (*p & 0xC0) == 0x80)
            ++p;
    }
    return p;
}

// The end of the segment matched at p, or null. Folded texts hold no
// lower-case ASCII letters, so LIKE's case-blind comparison of ASCII letters
// is a comparison of bytes here.
const Byte* matchAt(const QByteArray& segment, const Byte* p, const Byte* end)
{
    for (const char c : segment) {
        if (p == end)
            return nullptr;
        if (c == '_') {
            p = nextCharacter(p, end);
            continue;
        }
        if (*p != Byte(c))
            return nullptr;
        ++p;
    }
    return p;
}

// The end of the leftmost match of the segment at or after p, or null. A %
// stands before every segment, and each segment matches a fixed number of
// characters, so the leftmost match leaves the most room for the rest: taking
// it is what LIKE's backtracking would find.
const Byte* findSegment(const QByteArray& segment, const Byte* p, const Byte* end)
{
    const Byte first = Byte(segment.front());
    if (first == '_') {
        for (; p < end; p = nextCharacter(p, end)) {
            if (const Byte* matched = matchAt(segment, p, end))
                return matched;
        }
        return nullptr;
    }
    // An ASCII byte or a lead byte: where it stands, a character begins.
    while (p < end) {
        if (end - p < 24) {
            // A short text is quicker looked through than handed to memchr.
            while (p < end && *p != first)
                ++p;
            if (p == end)
                return nullptr;
        } else if (!(p = static_cast<const Byte*>(std::memchr(p, first, size_t(end - p))))) {
            return nullptr;
        }
        if (const Byte* matched = matchAt(segment, p, end))
            return matched;
        ++p;
    }
    return nullptr;
}

bool endsWithSegment(const QByteArray& segment, const Byte* p, const Byte* end)
{
    for (;; p = nextCharacter(p, end)) {
        if (matchAt(segment, p, end) == end)
            return true;
        if (p == end)
            return false;
    }
}

} // namespace

FoldedContains::FoldedContains(QByteArrayView value)
{
    QByteArray buffer;
    const QByteArrayView folded = foldUpperCase(bytes(value), value.size(), buffer);
    likePatternBytes_ = folded.size() + 2;
    const qsizetype zero = folded.indexOf('\0');
    const QByteArray used = (zero < 0 ? folded : folded.first(zero)).toByteArray();
    for (const QByteArray& segment : used.split('%')) {
        if (!segment.isEmpty())
            segments_ << segment;
    }
    anchoredAtEnd_ = zero >= 0 && !segments_.isEmpty() && !used.endsWith('%');
}

bool FoldedContains::matches(const unsigned char* text, qsizetype length, QByteArray& buffer) const
{
    if (segments_.isEmpty())
        return true;
    // LIKE reads a text up to its first zero byte.
    const QByteArrayView folded = foldUpperCase(text, length, buffer, FoldEnd::AtZeroByte);
    return matchesFolded(bytes(folded), bytes(folded) + folded.size());
}

bool FoldedContains::matchesFolded(const unsigned char* begin, const unsigned char* end) const
{
    const Byte* p = begin;
    for (qsizetype i = 0; i < segments_.size(); ++i) {
        if (anchoredAtEnd_ && i + 1 == segments_.size())
            return endsWithSegment(segments_.at(i), p, end);
        p = findSegment(segments_.at(i), p, end);
        if (!p)
            return false;
    }
    return true;
}
