#pragma once

#include <QString>

class Clock;
class MainSettings;

// The user's choices that settings.ini keeps from one session to the next:
// the style and the language, and with them the launch count, the installed
// version and the moment of the last close. Read when the window is made,
// written when it closes and before a restart, so that the next launch
// carries on from this session.
class RememberedChoices {
public:
    // The version text a close records as installed.
    static constexpr const char* ProgramVersion = "v3.120114";

    RememberedChoices(MainSettings& settings, Clock& clock) : settings_(settings), clock_(clock) {}

    // [SkinFile] LastUsed as an entry of a style box with `styles` entries:
    // missing, no whole number or no entry gives the standard look, 0.
    int savedStyle(int styles);
    // [Language] LastUsed as written (the caption of a language entry).
    QString savedLanguage();

    // The five entries, in the file's order, when settings.ini exists: style,
    // language, the launch count raised by one (a count that is no whole
    // number starts again from 0), the version and now. A missing file is
    // left missing without a word.
    void writeSession(int style, const QString& language);

private:
    MainSettings& settings_;
    Clock& clock_;
};
