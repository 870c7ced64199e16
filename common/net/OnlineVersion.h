#pragma once

#include "platform/CancelToken.h"

#include <QString>

#include <optional>

class HttpClient;
struct Services;

// The version text published in the update descriptor. The address arrives
// enciphered and is deciphered (with a fresh cipher) only here, just before
// the request. The body is read as ANSI text and every CR LF pair is removed;
// nothing else is trimmed. An answer longer than a version answer can be, or
// one that is no version text (VersionText::published), is a failure. On
// failure the user hears a beep and sees the error dialog, and the result is empty.
std::optional<QString> FetchOnlineVersion(Services& services, const QString& encipheredAddress);

// The same request without a word to the user, for a worker with its own
// client: empty on any failure, and at once when `stop` is cancelled.
std::optional<QString> fetchPublishedVersion(HttpClient& http, const QString& encipheredAddress,
                                             const QString& addressPassphrase, const CancelToken& stop = {});

// The beep and the error dialog of a failed version check.
void reportVersionCheckFailure(Services& services);
