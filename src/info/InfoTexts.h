#pragma once

#include <QString>

// The two texts typed out on the information page: lines separated by a
// single line feed, each indented by its number of tab characters.
namespace InfoTexts {

// The product title in the header line of both texts.
inline constexpr const char* ProductTitle = "Skarnel-Manager v3.0";

// The attribution TMDb's terms ask of every program that uses its interface.
inline constexpr const char* TmdbAttributionEnglish =
    "This product uses the TMDB API but is not endorsed or certified by TMDB.";
inline constexpr const char* TmdbAttributionGerman =
    "Dieses Produkt verwendet die TMDB-API, wird aber von TMDB weder unterstützt noch zertifiziert.";

// After the line that points to the maker's web page comes TMDb's attribution.
QString german(const QString& homePage);
QString english(const QString& homePage);

} // namespace InfoTexts
