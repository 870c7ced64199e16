/*
 * Turns the style and language entries of settings.ini into values the window can use, and writes
 * the five session entries back through MainSettings. Reads report their failures through
 * MainSettings; a write happens only into a file that already exists.
 */
#include "settings/RememberedChoices.h"

#include "platform/Clock.h"
#include "settings/MainSettings.h"
#include "util/DateTimeText.h"

int RememberedChoices::savedStyle(int styles)
{
    bool isNumber = false;
    const int index = settings_.ReadSetting(QStringLiteral("SkinFile"), QStringLiteral("LastUsed")).trimmed().toInt(&isNumber);
    // A style box of 3 entries accepts 0 to 2: "3", "-1" or "abc" all give 0, while " 2 " gives 2
    // after trimming.
    return isNumber && index >= 0 && index < styles ? index : 0;
}

QString RememberedChoices::savedLanguage()
{
    return settings_.ReadSetting(QStringLiteral("Language"), QStringLiteral("LastUsed"));
}

void RememberedChoices::writeSession(int style, const QString& language)
{
    // WriteSetting never creates the file, so without this check each of the five writes below
    // would fail and report itself.
    if (!settings_.SettingsFileExists())
        return;
    settings_.WriteSetting(QStringLiteral("SkinFile"), QStringLiteral("LastUsed"), QString::number(style));
    settings_.WriteSetting(QStringLiteral("Language"), QStringLiteral("LastUsed"), language);
    const int starts =
        settings_.ReadSetting(QStringLiteral("Usage-Stats"), QStringLiteral("program starts")).trimmed().toInt();
    settings_.WriteSetting(QStringLiteral("Usage-Stats"), QStringLiteral("program starts"), QString::number(starts + 1));
    settings_.WriteSetting(QStringLiteral("Kelvora-Version"), QStringLiteral("Version"), QLatin1String(ProgramVersion));
    settings_.WriteSetting(QStringLiteral("Updated"), QStringLiteral("LastUpdated"),
                           DateTimeText::shortDateLongTime(clock_.now()));
}
