#pragma once

#include "net/HttpSettings.h"
#include "platform/HttpClient.h"

#include <functional>

// One GET whose body is handed on piece by piece while it arrives, for a
// video that plays while it is read. It runs under the rules of every other
// request of the programs (CurlHttpClient): only web addresses, redirects
// followed hop by hop and only to http or https, the proxy of the settings,
// the request's limits and cancel token. Runs on the calling thread.
namespace StreamedGet {

// Told the final answer's status and headers before its first piece.
using Head = std::function<void(int status, const QList<QPair<QByteArray, QByteArray>>& headers)>;
// Takes a piece of a 2xx answer's body; false ends the transfer as a failure.
using Piece = std::function<bool(const char* data, qint64 size)>;

// HttpResult::body stays empty; errorText names the refused redirect's
// target, the status or the limit when it fails.
HttpResult run(const HttpSettings& settings, const HttpRequest& request, const Head& head, const Piece& piece);

} // namespace StreamedGet
