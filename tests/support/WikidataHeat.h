#pragma once

#include "support/LoopbackHttpServer.h"

// Wikidata and the German Wikipedia as they answer for "Heat" (1995), under
// /wd and /de of the server. Needs KELVORA_FIXTURES, as every fixture reader.
inline QString wikidataFixture(const char* name)
{
    return QStringLiteral(KELVORA_FIXTURES "/online/wikidata/") + QLatin1String(name);
}

inline void serveWikidataHeat(LoopbackHttpServer& server)
{
    using Response = LoopbackHttpServer::Response;
    server.on(QStringLiteral("/wd/w/api.php"), [](const LoopbackHttpServer::Request& request) {
        if (request.query.contains(QLatin1String("action=query")))
            return Response::file(wikidataFixture("search_heat.json"));
        if (request.query.contains(QLatin1String("claims")))
            return Response::file(wikidataFixture("entities_heat.json"));
        return Response::file(wikidataFixture("labels_heat.json"));
    });
    server.on(QStringLiteral("/de/api/rest_v1/page/summary/Heat_(1995)"),
              Response::file(wikidataFixture("summary_heat_de.json")));
}
