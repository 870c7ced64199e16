#pragma once

// One lookup test's world: scripted seams over a temporary program folder, a
// log book, a recording entry page and a loopback server that plays the six
// gateway mirrors ("/m0" .. "/m5"), the IMDb-data service ("/imdb"), the
// Rotten Tomatoes interface ("/rt") and both TMDb addresses ("/tmdb" for the
// interface, "/tmdbimg" for the pictures).

#include "log/LogBook.h"
#include "lookup/FilmDetails.h"
#include "lookup/LookupView.h"
#include "session/AppContext.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScriptedContext.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QStringList>
#include <QTest>

// The new-film page as the lookups see it: the fields and the two labels,
// with every label change kept in order.
class RecordingView final : public LookupView {
public:
    FilmDetails fields = untouched();
    QString status = QStringLiteral("Mirror Status : ");
    QString retries = QStringLiteral("Retries : ");
    bool labelsVisible = false;
    QStringList statusHistory;
    QList<bool> visibilityHistory;

    // Fields as the user left them before the lookup.
    static FilmDetails untouched()
    {
        FilmDetails details;
        details.year = QStringLiteral("typed by hand");
        details.genreIndex = 4;
        return details;
    }

    void showDetails(const FilmDetails& details) override { fields = details; }
    void setStatusText(const QString& text) override
    {
        status = text;
        statusHistory << text;
    }
    QString statusText() const override { return status; }
    void setRetriesText(const QString& text) override { retries = text; }
    void setStatusLabelsVisible(bool visible) override
    {
        labelsVisible = visible;
        visibilityHistory << visible;
    }
};

class OnlineWorld : public ScriptedContext {
public:
    static constexpr const char* Key = "rt-KEY-0815-secret";
    // A v3 key of the user, and a v4 read-access token (a JWT).
    static constexpr const char* TmdbKey = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";
    static constexpr const char* TmdbToken = "eyJhbGciOiJIUzI1NiJ9.eyJhdWQiOiJrZWx2b3JhLXRlc3QifQ.c2lnbmF0dXJlLXNlY3JldA";

    RecordingView view;
    LoopbackHttpServer server;

    OnlineWorld()
    {
        for (int i = 0; i < BuildConfig::MirrorCount; ++i)
            services.config.ofdbMirrors[i] = mirror(i);
        services.config.imdbDataService = server.address(QStringLiteral("/imdb"));
        services.config.rottenTomatoesApi = server.address(QStringLiteral("/rt"));
        services.config.rottenTomatoesKey = QString::fromLatin1(Key);
        services.config.tmdbApi = server.address(QStringLiteral("/tmdb"));
        services.config.tmdbImages = server.address(QStringLiteral("/tmdbimg"));
        services.config.tmdbApiKey = QString::fromLatin1(TmdbKey);
    }

    // The user's answers to the coming questions, in order.
    void answer(std::initializer_list<bool> answers)
    {
        for (const bool yes : answers)
            scripted.dialogs.answers.enqueue(yes);
    }

    QString mirror(int index) const { return server.address(QStringLiteral("/m%1").arg(index)); }

    void onEveryMirror(const QString& pathAfterMirror, const LoopbackHttpServer::Response& response)
    {
        for (int i = 0; i < BuildConfig::MirrorCount; ++i)
            server.on(QStringLiteral("/m%1%2").arg(i).arg(pathAfterMirror), response);
    }

    // How many requests each mirror got, from mirror 0 up to the last one asked.
    QList<int> requestsPerMirror() const
    {
        QList<int> counts(BuildConfig::MirrorCount, 0);
        for (const LoopbackHttpServer::Request& request : server.requests())
            for (int i = 0; i < BuildConfig::MirrorCount; ++i)
                if (request.path.startsWith(QStringLiteral("/m%1/").arg(i)))
                    ++counts[i];
        while (!counts.isEmpty() && counts.last() == 0)
            counts.removeLast();
        return counts;
    }

    QStringList boxTexts(const QString& kind) const
    {
        QStringList texts;
        for (const ScriptedDialogs::Shown& box : scripted.dialogs.shown)
            if (box.kind == kind)
                texts << box.text;
        return texts;
    }

    // No trace of the key in the log book, in any box or in the error text.

    // Everything the lookup left in the program folder.
    QStringList filesLeft() const { return QDir(scripted.temporary.path()).entryList(QDir::Files | QDir::Hidden); }

    static QByteArray fixture(const QString& name);
};

inline QByteArray OnlineWorld::fixture(const QString& name)
{
    return ::fixture(QStringLiteral("online/") + name);
}
