#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

// The search test "upper(text) LIKE '%' || upper(value) || '%'" with the same
// answer for every text and value, prepared once per value: the value is
// folded and cut at its wildcards once, and each text is folded into a buffer
// kept between rows and searched there.
//
// It keeps SQLite's LIKE rules as they apply to that pattern: % matches any
// run of characters, _ exactly one character, ASCII letters match in either
// case, and a zero byte ends text and pattern alike (so a value with one
// ends the pattern there, without the closing %).
class FoldedContains {
public:
    explicit FoldedContains(QByteArrayView value);

    // Bytes of the pattern '%' || upper(value) || '%' that SQLite would test
    // against its LIKE pattern length limit.
    qsizetype likePatternBytes() const { return likePatternBytes_; }

    // Whether the text contains the pattern; `buffer` holds a folded text
    // between calls, so that testing row after row allocates nothing.
    bool matches(const unsigned char* text, qsizetype length, QByteArray& buffer) const;

private:
    bool matchesFolded(const unsigned char* begin, const unsigned char* end) const;

    // The pattern between its % signs: folded bytes in which '_' stands for one character.
    QList<QByteArray> segments_;
    // A zero byte in the value cut off the closing %: the last segment must end the text.
    bool anchoredAtEnd_ = false;
    qsizetype likePatternBytes_ = 0;
};
