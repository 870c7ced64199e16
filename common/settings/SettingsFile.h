#pragma once

#include "platform/ProgramFolder.h"

#include <QList>
#include <QString>

#include <optional>

// settings.ini beside the program, shared by the main program and the
// updater. Every call opens the file, does one read or one write and lets it
// go again; nothing is kept between calls. How a failure is reported is the
// business of each program's own helpers.
class SettingsFile {
public:
    static constexpr const char* FileName = "settings.ini";

    struct Entry {
        QString section;
        QString key;
        QString value;
    };

    enum class Creation { ExistingOnly, CreateIfMissing };

    explicit SettingsFile(ProgramFolder folder) : folder_(std::move(folder)) {}

    QString path() const { return folder_.path(QLatin1String(FileName)); }
    // A folder of that name is no settings file.
    bool exists() const;
    // The value (empty when the key is missing), or nothing when the file is
    // missing or cannot be read.
    std::optional<QString> read(const QString& section, const QString& key) const;
    // Writes the entries in this order in one go. False when the file is
    // missing (and may not be created), cannot be read, is marked read-only
    // or cannot be replaced; the file is then left as it was.
    bool write(const QList<Entry>& entries, Creation creation) const;
    bool write(const QString& section, const QString& key, const QString& value) const;

private:
    ProgramFolder folder_;
};
