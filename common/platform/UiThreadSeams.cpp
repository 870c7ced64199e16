/*
 * Wraps three UI-thread seams around one shared state: ended_ cancels requests and pauses,
 * skipBoxes_ mutes dialogs, and depth_ counts nested waits so the hooks fire only at the outermost
 * one. wrap copies the services with the wrappers in place of those three seams.
 */
#include "platform/UiThreadSeams.h"

#include "platform/Services.h"

#include <QScopeGuard>

// Each wrapper keeps a reference to *this, so the owner must stay where it is; copying is deleted.
UiThreadSeams::UiThreadSeams(HttpClient& http, Dialogs& dialogs, Clock& clock)
    : http_(*this, http), dialogs_(*this, dialogs), clock_(*this, clock)
{
}

Services UiThreadSeams::wrap(const Services& services)
{
    return Services{dialogs_,          services.desktop,     clock_,          services.random, services.online,
                    http_,             services.httpClients, services.folder, services.config};
}

void UiThreadSeams::setWaitHooks(std::function<void()> started, std::function<void()> ended)
{
    waitStarted_ = std::move(started);
    waitEnded_ = std::move(ended);
}

void UiThreadSeams::endWaits()
{
    // Boxes are muted before the cancel, so a box raised by work that unwinds from the
    // cancellation is already skipped.
    skipBoxes_ = true;
    ended_.cancel();
}

template <typename Call>
auto UiThreadSeams::waiting(Call call)
{
    // A request in a timer handler during another wait takes depth_ from 1 to 2 and calls no hook;
    // only the step from 0 to 1, and back from 1 to 0, does.
    if (depth_++ == 0 && waitStarted_)
        waitStarted_();
    // The guard decrements even when the call throws, keeping depth_ balanced.
    const auto done = qScopeGuard([this] {
        if (--depth_ == 0 && waitEnded_)
            waitEnded_();
    });
    return call();
}

template <typename Call>
HttpResult UiThreadSeams::Http::wait(const HttpRequest& request, Call call)
{
    HttpRequest linked = request;
    // The request's own token hears of the close too (a copy shares its flag).
    const CancelToken::Watch closing = owner_.ended_.watch([token = request.cancel] { token.cancel(); });
    return owner_.waiting([&] { return call(linked); });
}

HttpResult UiThreadSeams::Http::get(const HttpRequest& request)
{
    return wait(request, [this](const HttpRequest& linked) { return inner_.get(linked); });
}

HttpResult UiThreadSeams::Http::getToFile(const HttpRequest& request, const QString& filePath)
{
    return wait(request, [this, &filePath](const HttpRequest& linked) { return inner_.getToFile(linked, filePath); });
}

void UiThreadSeams::Boxes::information(const QString& text)
{
    if (!skip())
        inner_.information(text);
}

void UiThreadSeams::Boxes::error(const QString& text)
{
    if (!skip())
        inner_.error(text);
}

void UiThreadSeams::Boxes::messageBox(const QString& title, const QString& text, Icon icon)
{
    if (!skip())
        inner_.messageBox(title, text, icon);
}

bool UiThreadSeams::Boxes::askYesNo(const QString& title, const QString& text, Icon icon, bool yesIsDefault)
{
    // Skipped, a question answers false, as No would.
    return !skip() && inner_.askYesNo(title, text, icon, yesIsDefault);
}

QString UiThreadSeams::Boxes::openFileName(const QString& caption, const QString& folder, const QString& filter)
{
    return skip() ? QString() : inner_.openFileName(caption, folder, filter);
}

std::optional<QString> UiThreadSeams::Boxes::askText(const QString& title, const QString& text)
{
    return skip() ? std::nullopt : inner_.askText(title, text);
}

void UiThreadSeams::Pauses::pauseUntil(int milliseconds, const CancelToken& done)
{
    // Already done or closing: returns at once, without firing the wait hooks.
    if (done.isCancelled() || owner_.ended_.isCancelled())
        return;
    // Either token ends the pause: the answer waited for, or the close.
    CancelToken either;
    // Both watches cancel copies of either, which share its flag, so whichever fires first ends
    // the pause.
    const CancelToken::Watch answered = done.watch([either] { either.cancel(); });
    const CancelToken::Watch closing = owner_.ended_.watch([either] { either.cancel(); });
    // A pause takes input like a request does (a lookup's retry pause, a
    // busy service's wait), so the same controls are disabled meanwhile.
    owner_.waiting([&] { ::pauseUntil(inner_, milliseconds, either); });
}
