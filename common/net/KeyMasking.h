#pragma once

#include <QString>
#include <QUrl>

// Keys and tokens of the services never show up in a log line, a box or an
// error text. Every text about a request that may quote its address passes
// through here before anyone sees it.
namespace KeyMasking {

// The text with every trace of the key replaced by "***": as typed, and as it
// travels percent-encoded in an address.
QString masked(const QString& text, const QString& key);

// An address as it may be quoted: without its query (where keys travel), its
// user part and its fragment, and with the key masked wherever else it stands.
QString shownAddress(const QUrl& url, const QString& key = {});

} // namespace KeyMasking
