#pragma once

// The real main window with every online service played by one loopback
// server, each route of which may accept a request and never answer: the
// gateway mirrors and the IMDb data service of the lookups, the update
// server, the news sites. A lookup-mode add then waits on the window's own
// thread, and things can be done while it waits.

#include "FilmPagesWorld.h"

#include "support/LoopbackHttpServer.h"
#include "widgets/OnOffSlider.h"

#include <QElapsedTimer>
#include <QTimer>

#include <functional>

struct StalledServicesWorld {
    using Response = LoopbackHttpServer::Response;

    static inline const QString LookupPath = QStringLiteral("/m0/search/Heat");
    static inline const QString FeedPath = QStringLiteral("/news/kino/neu-im-kino/rss.xml");
    static inline const QString VersionPath = QStringLiteral("/update/settings.ini");

    LoopbackHttpServer server;
    FilmPagesWorld world{false, [](Database&) {}};

    // `startOnline`: the program finds a connection at start, so the version
    // check and the news feeds ask their (stalled) servers as well.
    explicit StalledServicesWorld(bool startOnline)
    {
        Services& services = world.shell.services;
        for (int i = 0; i < BuildConfig::MirrorCount; ++i)
            services.config.ofdbMirrors[i] = server.address(QStringLiteral("/m%1").arg(i));
        services.config.imdbDataService = server.address(QStringLiteral("/imdb"));
        services.config.updateServer = server.address(QString());
        services.config.cinemaNewsSite = server.address(QStringLiteral("/news"));
        services.config.chartsSite = server.address(QStringLiteral("/charts"));
        for (const QString& path : {LookupPath, FeedPath, VersionPath})
            server.on(path, Response::silent());
        world.shell.scripted.online.online = startOnline;
        world.start();
        // Lookup mode: the switch on "Ein".
        world.control<OnOffSlider>("AdvSmoothSlider1")->setOn(true);
    }

    TMainForm* window() const { return world.window(); }

    // Waits until the news pass that the timer starts a second after the
    // start has reached the stalled site.
    bool feedPassStalled()
    {
        QElapsedTimer waited;
        waited.start();
        while (server.requestsTo(FeedPath).isEmpty() && waited.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return !server.requestsTo(FeedPath).isEmpty();
    }

    // A lookup-mode add of "Heat"; `whileWaiting` runs once, on the window's
    // thread, as soon as the lookup's first request has reached the server.
    // Returns once the add's handler has ended.
    void addWhileWaiting(const std::function<void()>& whileWaiting)
    {
        QTimer probe;
        probe.setInterval(5);
        bool done = false;
        QObject::connect(&probe, &QTimer::timeout, [&] {
            if (done || server.requestsTo(LookupPath).isEmpty())
                return;
            done = true;
            probe.stop();
            whileWaiting();
        });
        probe.start();
        world.setText("EdTitel", QStringLiteral("Heat"));
        world.control<QComboBox>("AdvSmoothComboBoxQUALI")->setCurrentIndex(1);
        world.control<QComboBox>("AdvSmoothComboBoxRATING")->setCurrentIndex(7);
        world.click("BitBtnAddMovie");
    }
};
