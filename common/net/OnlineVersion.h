#pragma once

#include <QString>

#include <optional>

struct Services;

// The version text published in the update descriptor. The address arrives
// enciphered and is deciphered (with a fresh cipher) only here, just before
// the request. The body is read as ANSI text and every CR LF pair is removed;
// nothing else is trimmed. On failure the user hears a beep and sees the
// error dialog, and the result is empty.
std::optional<QString> FetchOnlineVersion(Services& services, const QString& encipheredAddress);
