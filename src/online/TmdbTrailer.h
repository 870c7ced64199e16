#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

class ProgramError;
struct AppContext;
struct HttpResult;
struct TmdbRequest;

// A film's trailer as TMDb names it: the title is searched there, the first
// hit's videos are read, and the trailer among them gives its identifier on
// the video site. The search page asks this before the video site's own
// search when TMDb is the chosen online source.
//
// It runs on the user-interface thread, so each answer has a short time limit
// and a size limit, and a busy TMDb (HTTP 429) is not waited for. A failure
// writes one red log line with the reason in the user's language and gives
// the empty text: the video site's search follows, so no box is shown. The
// key shows up in no line.
class TmdbTrailer {
public:
    static constexpr int AnswerTimeoutMs = 5000;
    static constexpr qint64 MaxAnswerBytes = 1 << 20;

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
    QJsonObject fetch(const TmdbRequest& request, const QString& answerName) const;
    QString failureReason(const HttpResult& result) const;
    ProgramError unexpectedAnswer(const QString& what) const;
    QString inLanguage(const QString& german, const QString& english) const;

    const AppContext& context_;
};
