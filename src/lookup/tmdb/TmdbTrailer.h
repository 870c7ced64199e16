#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

struct AppContext;

// A film's trailer as TMDb names it: the title is searched there, the first
// hit's videos are read, and the trailer among them gives its identifier on
// the video site. The search page asks this before the video site's own
// search when TMDb is the chosen online source.
//
// It asks TMDb as the lookup does (TmdbFetch), with the short limits of the
// user-interface thread and no wait for a busy TMDb. A failure writes one red
// log line with the reason in the user's language and gives the empty text:
// the video site's search follows, so no box is shown. The key shows up in
// no line.
class TmdbTrailer {
public:
    explicit TmdbTrailer(const AppContext& context);

    // The video identifier of the film's trailer, or the empty text when TMDb
    // names none, fails, or no key is set (then nothing is asked).
    QString videoIdOf(const QString& title);

    // Among a videos answer's "results": the first trailer on YouTube in
    // German, else the first one in English. An entry whose key is no
    // well-formed video identifier is passed over.
    static QString pickedTrailer(const QJsonArray& videos);

private:
    QString lookUp(const QString& title);
    QString inLanguage(const QString& german, const QString& english) const;

    const AppContext& context_;
};
