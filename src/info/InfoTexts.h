#pragma once

#include <QString>

// The two texts typed out on the information page: lines separated by a
// single line feed, each indented by its number of tab characters.
namespace InfoTexts {

// The product title in the header line of both texts.
inline constexpr const char* ProductTitle = "Skarnel-Manager v3.0";

// The last line points to the maker's web page.
QString german(const QString& homePage);
QString english(const QString& homePage);

} // namespace InfoTexts
