/*
 * Scans the resolver's output line by line and returns the first trimmed line that parses strictly
 * as an http or https address with a host, or the empty text when no line does.
 */
#include "trailer/ResolverOutput.h"

#include <QUrl>

#include <algorithm>

namespace {

bool isPrintableAscii(const QByteArray& line)
{
    // Only bytes above the space and below DEL pass, so inner blanks, control characters and
    // non-ASCII bytes all fail.
    return std::all_of(line.begin(), line.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

bool isStreamAddress(const QByteArray& line)
{
    if (line.isEmpty() || !isPrintableAscii(line))
        return false;
    const QUrl address = QUrl::fromEncoded(line, QUrl::StrictMode);
    const QString scheme = address.scheme();
    return address.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !address.host().isEmpty();
}

} // namespace

namespace ResolverOutput {

QString firstStreamAddress(const QByteArray& output)
{
    for (const QByteArray& line : output.split('\n')) {
        // Lines may end in "\r\n"; blanks around an address are no part of it.
        const QByteArray candidate = line.trimmed();
        if (isStreamAddress(candidate))
            return QString::fromLatin1(candidate);
    }
    return {};
}

} // namespace ResolverOutput
