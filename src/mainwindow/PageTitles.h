#pragma once

#include <QString>

// The page title shown in the bottom panel when a page becomes active
// (German when the language box is at entry 0, English otherwise), and the
// captions the pages carry at design.
namespace PageTitles {

QString titleOf(const QString& pageName, bool german);
QString designCaptionOf(const QString& pageName);

} // namespace PageTitles
