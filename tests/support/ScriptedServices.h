#pragma once

// The scripted test forms of the platform seams, and one bundle that owns
// them together with a temporary program folder.

#include "net/CurlHttpClient.h"
#include "net/CurlHttpClientFactory.h"
#include "platform/Services.h"
#include "support/DirectHttp.h"
#include "support/LoopbackHttpServer.h"

#include <QList>
#include <QQueue>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

// Records every box in order and answers questions from a queue. An
// unexpected question (empty queue) is answered No and counted.
class ScriptedDialogs final : public Dialogs {
public:
    struct Shown {
        QString kind; // "information", "error", "box", "question", "open"
        QString title;
        QString text;
        Icon icon = Icon::None;
    };

    QList<Shown> shown;
    QQueue<bool> answers;
    QQueue<QString> fileNames;
    // Answers to the text questions; nothing stands for Cancel.
    QQueue<std::optional<QString>> typedTexts;
    int unansweredQuestions = 0;

    void information(const QString& text) override { shown.append({"information", {}, text, Icon::Information}); }
    void error(const QString& text) override { shown.append({"error", {}, text, Icon::Error}); }
    void messageBox(const QString& title, const QString& text, Icon icon) override
    {
        shown.append({"box", title, text, icon});
    }
    bool askYesNo(const QString& title, const QString& text, Icon icon, bool) override
    {
        shown.append({"question", title, text, icon});
        if (answers.isEmpty()) {
            ++unansweredQuestions;
            return false;
        }
        return answers.dequeue();
    }
    QString openFileName(const QString& caption, const QString&, const QString&) override
    {
        shown.append({"open", caption, {}, Icon::None});
        return fileNames.isEmpty() ? QString() : fileNames.dequeue();
    }
    // An unexpected one (empty queue) is cancelled and counted.
    std::optional<QString> askText(const QString& title, const QString& text) override
    {
        shown.append({"text question", title, text, Icon::Question});
        if (typedTexts.isEmpty()) {
            ++unansweredQuestions;
            return std::nullopt;
        }
        return typedTexts.dequeue();
    }

    QStringList texts() const
    {
        QStringList all;
        for (const Shown& box : shown)
            all << box.text;
        return all;
    }
};

class ScriptedDesktop final : public Desktop {
public:
    int beeps = 0;
    QStringList opened;
    QList<QStringList> started; // program first, then its arguments
    QString user = QStringLiteral("tester");
    int raised = 0;
    bool startSucceeds = true;
    bool openSucceeds = true; // false: no program on the desktop opens anything

    void beep() override { ++beeps; }
    bool open(const QString& documentOrUrl) override
    {
        opened << documentOrUrl;
        return openSucceeds;
    }
    bool startDetached(const QString& program, const QStringList& arguments) override
    {
        started << (QStringList{program} + arguments);
        return startSucceeds;
    }
    QString userName() override { return user; }
    void raiseWindow(QWidget*) override { ++raised; }
};

// A fixed moment; pauses return at once, are recorded, and move the clock on.
class FixedClock final : public Clock {
public:
    QDateTime moment = QDateTime(QDate(2026, 12, 16), QTime(14, 30, 5));
    // The moment as the log book and the settings write it under the tests' C.UTF-8 locale.
    static constexpr const char* MomentText = "16 Dec 2026 14:30:05";
    QList<int> pauses;
    // What the user does while a pause lasts (the updater's window stays usable).
    std::function<void(int milliseconds)> duringPause;

    QDateTime now() override { return moment; }
    void pause(int milliseconds) override
    {
        pauses << milliseconds;
        moment = moment.addMSecs(milliseconds);
        if (duringPause)
            duringPause(milliseconds);
    }
};

// Answers from a queue, then always the same fallback value (clamped to the bound).
class ScriptedRandom final : public Random {
public:
    QQueue<int> values;
    int fallback = 0;
    QList<quint32> seeds;

    void seed(quint32 value) override { seeds << value; }
    int bounded(int bound) override
    {
        const int value = values.isEmpty() ? fallback : values.dequeue();
        return bound <= 0 ? 0 : qBound(0, value, bound - 1);
    }
};

class ScriptedOnlineProbe final : public OnlineProbe {
public:
    bool online = false;
    bool isOnline() override { return online; }
};

// One test's world: a fresh temporary program folder, scripted seams, the
// real HTTP clients (tests point them at loopback servers) and default configuration.
class ScriptedServices {
public:
    ScriptedServices()
        : folder_(makeFolder()), config(BuildConfig::defaults()), http(directHttp()), httpClients(directHttp())
    {
        // No service is asked on the internet: every address a program
        // fetches from is a closed port here, and a test that wants an answer
        // points the service at its loopback server.
        const QString closed = LoopbackHttpServer::unreachableUrl(QString()).toString(QUrl::StripTrailingSlash);
        for (QString* address : {&config.updateServer, &config.imdbDataService, &config.rottenTomatoesApi,
                                 &config.tmdbApi, &config.tmdbImages, &config.wikidataApi, &config.wikipediaDe,
                                 &config.wikipediaEn, &config.imageSearch, &config.videoSearch,
                                 &config.cinemaNewsSite, &config.chartsSite})
            *address = closed;
        for (QString& mirror : config.ofdbMirrors)
            mirror = closed;
    }

    QTemporaryDir temporary;
    ScriptedDialogs dialogs;
    ScriptedDesktop desktop;
    FixedClock clock;
    ScriptedRandom random;
    ScriptedOnlineProbe online;

private:
    ProgramFolder folder_;

public:
    BuildConfig config;
    CurlHttpClient http;
    CurlHttpClientFactory httpClients;

    const ProgramFolder& folder() const { return folder_; }
    QString path(const QString& relative) const { return folder_.path(relative); }
    Services services() { return services(http); }
    // The same with another client for the user-interface thread's requests.
    Services services(HttpClient& client)
    {
        return Services{dialogs, desktop, clock, random, online, client, httpClients, folder_, config};
    }

private:
    ProgramFolder makeFolder() { return ProgramFolder(temporary.path()); }
};
