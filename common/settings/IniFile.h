#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// An INI file in the Windows private-profile layout: "[Section]" lines and
// "key=value" lines, CR LF line ends. Keys may hold blanks ("program starts")
// and are written as they are. Section and key names compare without regard
// to case; the first of duplicate keys wins; lines that are neither a section
// nor a key are kept but never read.
class IniFile {
public:
    // The lines of the file; a missing or unreadable file gives an empty one
    // and sets *ok to false, so that a caller never writes over a file it could not read.
    static IniFile read(const QString& path, bool* ok = nullptr);
    static IniFile parse(const QByteArray& bytes);

    bool contains(const QString& section, const QString& key) const;
    // The value, or the empty text when the key is missing.
    QString value(const QString& section, const QString& key) const;
    // Replaces the value in the key's first line (the key keeps the spelling
    // it has in the file), or adds the key after the last key of its section,
    // or adds the section at the end of the file.
    void setValue(const QString& section, const QString& key, const QString& value);

    // The file's lines as they are, for a reader that judges each one.
    const QStringList& lines() const { return lines_; }

    struct KeyLine {
        QString key;
        QString value;
    };
    // A "[Section]" line; the section's name.
    static bool sectionName(const QString& line, QString* name);
    // A "key=value" line (not a comment); its key and value, trimmed.
    static bool keyLine(const QString& line, KeyLine* parsed);

    QByteArray serialize() const;
    // Replaces the file as a whole (written aside, then renamed over it).
    bool write(const QString& path) const;

private:
    // Index of the key's line inside the section, or -1; sectionEnd receives
    // the index after the section's last key line (-1 when the section is missing).
    int findKey(const QString& section, const QString& key, int* sectionEnd) const;

    QStringList lines_;
};
