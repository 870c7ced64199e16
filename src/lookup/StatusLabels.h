#pragma once

#include <QString>

// The two status labels of the new-film page as every source words them:
// LbOFDBStatus starts with its caption, LbRetries with its own and a count.
namespace StatusLabels {

inline QString statusCaption()
{
    return QStringLiteral("Mirror Status : ");
}

inline QString retriesCaption()
{
    return QStringLiteral("Retries : ");
}

inline QString retriesText(int count)
{
    return retriesCaption() + QString::number(count);
}

} // namespace StatusLabels
