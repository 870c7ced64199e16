/*
 * Turns the box's entry into control texts: it retags every control below the root with the offset
 * of that language, logs the change, and then tells the follower.
 */
#include "language/LanguageSwitch.h"

#include "language/TranslateControls.h"
#include "language/UiTexts.h"
#include "log/LogBook.h"

#include <QWidget>

LanguageSwitch::LanguageSwitch(LogBook& logBook, QWidget* root, Follower follower)
    : logBook_(logBook), root_(root), follower_(std::move(follower))
{
}

QStringList LanguageSwitch::entryCaptions()
{
    return {QStringLiteral("Deutsch"), QStringLiteral("Englisch")};
}

void LanguageSwitch::AdvSmoothComboBoxLANGUAGEItemChanged(int index)
{
    if (index == 0) {
        logBook_.AppendLogLine(QStringLiteral("akt. Sprache : Deutsch"), LogColour::Yellow);
        TranslateControls({root_}, GermanTextOffset);
        if (follower_)
            follower_(true);
    } else if (index == 1) {
        logBook_.AppendLogLine(QStringLiteral("language changed to english."), LogColour::Yellow);
        TranslateControls({root_}, EnglishTextOffset);
        if (follower_)
            follower_(false);
    } else {
        // Any other index, such as -1 for an emptied box, resets to German texts without a log
        // line or a follower call.
        TranslateControls({root_}, GermanTextOffset);
    }
}
