#pragma once

#include <QString>

// The numbered control texts. Text n (1 to 106) is German and n + 1000 its
// English counterpart; the offsets select the language for TranslateControls.
constexpr int GermanTextOffset = 0;
constexpr int EnglishTextOffset = 1000;

// The numbered text, at most 255 characters; the empty text when the number
// does not exist.
QString LoadUiText(int number);
