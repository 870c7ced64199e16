#include "language/UiTexts.h"

#include <QHash>

namespace {

struct NumberedText {
    int number;
    const char* german;
    const char* english;
};

// The table itself is data beside the other resources of the program.
constexpr NumberedText Table[] = {
#define UI_TEXT(number, german, english) {number, german, english},
#include "../../resources/texts/UiTexts.def"
#undef UI_TEXT
};

// Like a string-table resource, a text is cut at 255 characters.
constexpr int MaximumLength = 255;

const QHash<int, QString>& textsByNumber()
{
    static const QHash<int, QString> texts = [] {
        QHash<int, QString> all;
        for (const NumberedText& row : Table) {
            all.insert(row.number + GermanTextOffset, QString::fromUtf8(row.german).left(MaximumLength));
            all.insert(row.number + EnglishTextOffset, QString::fromUtf8(row.english).left(MaximumLength));
        }
        return all;
    }();
    return texts;
}

} // namespace

QString LoadUiText(int number)
{
    return textsByNumber().value(number);
}
