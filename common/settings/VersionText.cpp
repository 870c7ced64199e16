#include "settings/VersionText.h"

std::optional<QString> VersionText::known(const QString& text)
{
    if (text.size() > MaxLength)
        return std::nullopt;
    return text;
}

bool VersionText::same(const QString& first, const QString& second)
{
    if (!known(first) || !known(second))
        return false;
    return QString::compare(first, second, Qt::CaseInsensitive) == 0;
}
