#pragma once

#include "config/OnlineMode.h"

#include <QString>
#include <QStringList>

// The build's configuration values: service addresses, keys and passphrases.
// Built-in defaults live in BuildConfig.cpp; an optional kelvora.ini beside
// each program overrides any of them (the README lists every key).
struct BuildConfig {
    QString updateServer;          // [Servers] UpdateServer
    QStringList ofdbMirrors;       // [Servers] OfdbMirror1 .. OfdbMirror6
    QString imdbDataService;       // [Servers] ImdbDataService
    QString rottenTomatoesApi;     // [Servers] RottenTomatoesApi
    QString tmdbApi;               // [Servers] TmdbApi
    QString tmdbImages;            // [Servers] TmdbImages
    QString wikidataApi;           // [Servers] WikidataApi (the Wikibase action API at /w/api.php)
    QString wikipediaDe;           // [Servers] WikipediaDe (the REST page summaries)
    QString wikipediaEn;           // [Servers] WikipediaEn
    QString imageSearch;           // [Servers] ImageSearch
    QString videoSearch;           // [Servers] VideoSearch
    QString cinemaNewsSite;        // [Servers] CinemaNewsSite (feeds 0 and 2)
    QString chartsSite;            // [Servers] ChartsSite (feed 1)
    QString homePage;              // [Contact] HomePage
    QString supportAddress;        // [Contact] SupportAddress
    QString rottenTomatoesKey;     // [Keys] RottenTomatoesKey
    QString tmdbApiKey;            // [Keys] TmdbApiKey, the user's own; empty until he enters it
    QString addressPassphrase;     // [Keys] AddressPassphrase
    QString databasePassphrase;    // [Keys] DatabasePassphrase
    OnlineMode online = OnlineMode::Auto; // [Network] Online
    // [Network] Proxy: empty takes the environment's (http_proxy, https_proxy,
    // no_proxy), "none" connects directly, anything else is the proxy's address.
    QString proxy;
    QString trailerAudioOutput;    // [Trailer] AudioOutput: libVLC's audio output module, empty for libVLC's choice

    // The lines of kelvora.ini that could not be read, one sentence each
    // (German, for the log book): the line's number and what is wrong with
    // it, never its content, which may hold a key. Such a line changes nothing.
    QStringList unreadableLines;

    static constexpr int MirrorCount = 6;
    static constexpr const char* FileName = "kelvora.ini";

    static BuildConfig defaults();
    // The defaults, overridden by the keys present in the given INI file.
    static BuildConfig load(const QString& iniFilePath);
};
