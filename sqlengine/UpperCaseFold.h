#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Folds UTF-8 text to upper case with exactly the result of
// QString::fromUtf8(text).toUpper().toUtf8() ("ä" -> "Ä", "ß" -> "SS"), but
// without leaving UTF-8: the folded bytes are written into `buffer`, which
// the caller keeps from call to call, so folding row after row allocates
// nothing. Invalid UTF-8 (and the rare characters Qt's decoder might not take
// one-to-one) takes the QString route, so the result is the same either way.
// The returned view points into `buffer`; it holds no lower-case ASCII letter.
// With AtZeroByte the text ends at its first zero byte, as it does for LIKE.
enum class FoldEnd { AtLength, AtZeroByte };
QByteArrayView foldUpperCase(const unsigned char* text, qsizetype length, QByteArray& buffer,
                             FoldEnd end = FoldEnd::AtLength);
