#pragma once

// The context most tests hand to the program's classes: scripted seams over
// a temporary program folder, a log book on the fixed clock, and German as
// the user's language.

#include "log/LogBook.h"
#include "session/AppContext.h"
#include "support/LogTexts.h"
#include "support/ScriptedServices.h"

#include <QStringList>
#include <QTest>

struct ScriptedContext {
    ScriptedServices scripted;
    Services services = scripted.services();
    LogBook log{scripted.clock};
    CurrentLanguage language{true};
    AppContext context{services, log, language};

    // The texts of the log lines of one colour, without their time stamps.
    QStringList logLines(LogColour colour) const { return logTextsOf(log, colour); }

    // No trace of `key` in the log book, in any box, or in `errorText`.
    void keyNowhere(const QString& key, const QString& errorText = {}) const
    {
        for (const LogBook::Line& line : log.lines())
            QVERIFY2(!line.text.contains(key), qPrintable(line.text));
        for (const ScriptedDialogs::Shown& box : scripted.dialogs.shown)
            QVERIFY2(!box.text.contains(key) && !box.title.contains(key), qPrintable(box.text));
        QVERIFY2(!errorText.contains(key), qPrintable(errorText));
    }
};
