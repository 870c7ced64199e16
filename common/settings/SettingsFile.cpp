#include "settings/SettingsFile.h"

#include "settings/IniFile.h"

#include <QFileInfo>

bool SettingsFile::exists() const
{
    return QFileInfo(path()).isFile();
}

std::optional<QString> SettingsFile::read(const QString& section, const QString& key) const
{
    if (!exists())
        return std::nullopt;
    bool ok = false;
    const IniFile ini = IniFile::read(path(), &ok);
    if (!ok)
        return std::nullopt;
    return ini.value(section, key);
}

bool SettingsFile::write(const QList<Entry>& entries, Creation creation) const
{
    const QFileInfo info(path());
    IniFile ini;
    if (info.exists()) {
        // The read-only mark is honoured for every user, as on Windows, where
        // even an administrator's profile write fails on such a file.
        if (!info.isFile() || !(info.permissions() & QFileDevice::WriteOwner))
            return false;
        bool ok = false;
        ini = IniFile::read(path(), &ok);
        if (!ok)
            return false; // writing now would throw away entries we could not see
    } else if (creation == Creation::ExistingOnly) {
        return false;
    }
    for (const Entry& entry : entries)
        ini.setValue(entry.section, entry.key, entry.value);
    return ini.write(path());
}

bool SettingsFile::write(const QString& section, const QString& key, const QString& value) const
{
    return write({{section, key, value}}, Creation::ExistingOnly);
}
