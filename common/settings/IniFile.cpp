/*
 * Holds an INI file as its text lines so comments and order survive a rewrite; each lookup rescans
 * for the section header and key, and setValue rewrites or inserts one line. Output is UTF-8 with
 * CRLF after every line, swapped in through QSaveFile.
 */
#include "settings/IniFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

IniFile IniFile::read(const QString& path, bool* ok)
{
    QFile file(path);
    const bool opened = file.open(QIODevice::ReadOnly);
    if (ok)
        *ok = opened;
    // ok tells only whether the file opened; an unopened file yields an empty IniFile.
    return opened ? parse(file.readAll()) : IniFile();
}

IniFile IniFile::parse(const QByteArray& bytes)
{
    // Files written by us are UTF-8; older ones may be in the Windows code page.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // A single invalid UTF-8 sequence sends the whole file through Latin-1, byte for byte.
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    IniFile ini;
    // CRLF first: replacing a lone CR first would turn each CRLF into two breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    ini.lines_ = text.split(QLatin1Char('\n'));
    // The final line break leaves one empty entry, dropped so a round trip adds no blank line.
    if (!ini.lines_.isEmpty() && ini.lines_.last().isEmpty())
        ini.lines_.removeLast();
    return ini;
}

bool IniFile::sectionName(const QString& line, QString* name)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return false;
    const int close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0)
        return false;
    *name = trimmed.mid(1, close - 1).trimmed();
    return true;
}

bool IniFile::keyLine(const QString& line, KeyLine* parsed)
{
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(QLatin1Char(';')))
        return false;
    const int equals = trimmed.indexOf(QLatin1Char('='));
    // No '=' or an empty key ("=x") is not a key line.
    if (equals <= 0)
        return false;
    parsed->key = trimmed.left(equals).trimmed();
    parsed->value = trimmed.mid(equals + 1).trimmed();
    return true;
}

// Searches only the first section of that name, case-insensitively; sectionEnd becomes the line
// after its last key (or after its header), or -1 without the section. With [A], x=1, ;c, [B],
// looking up y gives -1 and sectionEnd 2.
int IniFile::findKey(const QString& section, const QString& key, int* sectionEnd) const
{
    *sectionEnd = -1;
    bool inSection = false;
    for (int i = 0; i < lines_.size(); ++i) {
        QString name;
        if (sectionName(lines_[i], &name)) {
            if (inSection)
                return -1; // the section ended without the key
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            if (inSection)
                *sectionEnd = i + 1;
            continue;
        }
        KeyLine parsed;
        if (inSection && keyLine(lines_[i], &parsed)) {
            *sectionEnd = i + 1;
            if (parsed.key.compare(key, Qt::CaseInsensitive) == 0)
                return i;
        }
    }
    return -1;
}

bool IniFile::contains(const QString& section, const QString& key) const
{
    int sectionEnd = -1;
    return findKey(section, key, &sectionEnd) >= 0;
}

QString IniFile::value(const QString& section, const QString& key) const
{
    int sectionEnd = -1;
    const int index = findKey(section, key, &sectionEnd);
    KeyLine parsed;
    if (index < 0 || !keyLine(lines_[index], &parsed))
        return QString();
    return parsed.value;
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value)
{
    // Line breaks inside a value would turn into lines of their own.
    QString oneLine = value;
    oneLine.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));

    int sectionEnd = -1;
    const int index = findKey(section, key, &sectionEnd);
    KeyLine existing;
    // The file's own spelling of the key is kept.
    if (index >= 0 && keyLine(lines_[index], &existing))
        lines_[index] = existing.key + QLatin1Char('=') + oneLine;
    else if (sectionEnd >= 0)
        lines_.insert(sectionEnd, key + QLatin1Char('=') + oneLine);
    else
        lines_ << QLatin1Char('[') + section + QLatin1Char(']') << key + QLatin1Char('=') + oneLine;
}

QByteArray IniFile::serialize() const
{
    QByteArray bytes;
    for (const QString& line : lines_)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

bool IniFile::write(const QString& path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(serialize());
    return file.commit();
}
