#pragma once

#include <QString>
#include <QUrl>

// The rules for the addresses the HTTP client fetches and the redirects it follows.
namespace WebAddress {

// An http or https address with a host.
bool isFetchable(const QUrl& url);
bool isSecure(const QUrl& url);
// Host and port (the scheme's default when none is given), in lower case:
// credentials stay with the server they were meant for.
QString origin(const QUrl& url);
bool isRedirect(int status);
// A redirect the client follows: to an http or https address, and never
// from https down to http.
bool mayRedirect(const QUrl& from, const QUrl& to);

} // namespace WebAddress
