#pragma once

#include "net/ServiceRequest.h"

#include <QString>

struct BuildConfig;

// The requests to The Movie Database's v3 interface at [Servers] TmdbApi.
// Values from outside (a typed title, an id from an answer) only ever fill
// their own query value or path step: titles are percent-encoded as UTF-8,
// ids are numbers. The user's key ([Keys] TmdbApiKey) goes as a bearer
// token when it is a v4 read-access token (a JWT, "eyJ..."), else as the
// api_key query value (ServiceRequest places it); it is read when a request
// is made, so a key entered meanwhile is used at once.
class TmdbAccess {
public:
    TmdbAccess(const BuildConfig& config, bool german);

    // The answers' language: the user's, "de-DE" or "en-US".
    static QString languageTag(bool german);

    // The first page of films whose title matches.
    ServiceRequest search(const QString& title) const;
    // One film with its credits, release dates (certifications) and videos.
    ServiceRequest details(qint64 id) const;
    // The film in English, for its overview when the German one is empty.
    ServiceRequest englishDetails(qint64 id) const;
    // The film's videos (trailers, teasers, ...) in German and in English.
    ServiceRequest videos(qint64 id) const;
    // The films known under an IMDb id ("tt0113277").
    ServiceRequest find(const QString& imdbId) const;
    // Where TMDb's pictures are and in which sizes.
    ServiceRequest configuration() const;

    // Whether a typed entry is an IMDb id: "tt" and seven to ten digits.
    static bool isImdbId(const QString& typed);

    // The poster in the size of the covers: <TmdbImages>/t/p/w500<poster_path>.
    // Empty for a film without poster, and for a path that is no single
    // file name (it would ask for something else).
    static QString posterAddress(const BuildConfig& config, const QString& posterPath);
    // The same on another picture base ("https://image.tmdb.org/t/p") and size.
    static QString posterAddress(const QString& base, const QString& size, const QString& posterPath);

private:
    ServiceRequest request(const QString& path, const QString& query) const;

    const BuildConfig& config_;
    QString language_;
};
