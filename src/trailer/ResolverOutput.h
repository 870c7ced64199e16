#pragma once

#include <QByteArray>
#include <QString>

// What yt-dlp printed for "-g": one stream address a line. Only an http or
// https address with a host is taken; a local file, a script address, a line
// with blanks or control characters inside, or anything that is no address
// at all is passed over, so nothing but a web stream reaches the player.
namespace ResolverOutput {

// The first line of the output that is such an address, or the empty text.
QString firstStreamAddress(const QByteArray& output);

} // namespace ResolverOutput
