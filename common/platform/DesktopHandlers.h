#pragma once

#include <QString>

#include <optional>

// Whether the desktop has a program registered for a document or an address.
// The freedesktop launcher (xdg-open) starts even when nothing is registered
// and then fails where nobody sees it, so the desktop's "open" asks for the
// registration first and reports a missing program as a failure.
namespace DesktopHandlers {

// The type the desktop looks the program up by: a local file's MIME type, or
// "x-scheme-handler/<scheme>" for an address ("mailto:", "http:").
QString handlerType(const QString& documentOrUrl);

// True when a program is registered for the type; nothing when the desktop
// cannot be asked (no xdg-mime, or it did not answer).
std::optional<bool> hasHandler(const QString& type);

} // namespace DesktopHandlers
