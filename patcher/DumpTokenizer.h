#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The v2 dump read as MySQL reads a script: quoted texts ('...' and "...",
// with backslash escapes and doubled quotes), names in backticks, comments
// (-- and # to the line's end, /* ... */), words (keywords, names, numbers)
// and single symbols. Nothing inside a quoted text or a comment is ever taken
// for a symbol, so a plot holding "');" stays text. One pass over the bytes;
// every token knows the line it starts on.
struct DumpToken {
    enum class Kind { Space, Comment, Text, Name, Word, Symbol };

    Kind kind = Kind::Space;
    qsizetype begin = 0; // byte offsets into the dump, end exclusive
    qsizetype end = 0;
    int line = 1;

    bool isSymbol(char c, QByteArrayView dump) const { return kind == Kind::Symbol && dump.at(begin) == c; }
    // A word equal to `keyword` without regard to ASCII case.
    bool isKeyword(const char* keyword, QByteArrayView dump) const;
};

class DumpTokenizer {
public:
    explicit DumpTokenizer(QByteArrayView dump) : dump_(dump) {}

    // The next token; false at the end of the dump. A quoted text, name or
    // comment that is never closed is no token: unclosed() then tells its line.
    bool next(DumpToken& token);
    int unclosedLine() const { return unclosedLine_; }

private:
    qsizetype quotedEnd(qsizetype from, char quote, bool backslashEscapes);
    qsizetype wordEnd(qsizetype from) const;
    void countLines(qsizetype from, qsizetype to);

    QByteArrayView dump_;
    qsizetype at_ = 0;
    int line_ = 1;
    int unclosedLine_ = 0;
};
