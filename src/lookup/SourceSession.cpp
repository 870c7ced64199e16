/*
 * Builds the service set for one lookup: the program's services, with this session's HTTP client
 * and clock put in their place. The HTTP wrapper gives each request the session's cancel token and
 * records after each transfer whether the service seemed down. The clock wrapper skips pauses once
 * the session is cancelled. writeBack() assigns the session's configuration to the program's.
 */
#include "lookup/SourceSession.h"

SourceSession::SourceSession(Services& program)
    : program_(program), http_(*this, program.http), clock_(*this, program.clock),
      services_{program.dialogs, program.desktop, clock_,        program.random, program.online,
                http_,           program.httpClients, program.folder, program.config}
{
}

void SourceSession::writeBack()
{
    program_.config = services_.config;
}

HttpRequest SourceSession::SessionHttp::withCancel(const HttpRequest& request) const
{
    // A lookup's requests carry no token of their own: the session's ends them.
    HttpRequest cancellable = request;
    cancellable.cancel = session_.cancel_;
    return cancellable;
}

HttpResult SourceSession::SessionHttp::recorded(HttpResult result)
{
    const bool noAnswer = !result.ok && result.status == 0;
    // Once the session is cancelled this is set to false, so a transfer cut short by the cancel is
    // not counted as a service that is down.
    session_.lastDown_ = !session_.cancelled() && (noAnswer || (result.status >= 500 && result.status <= 599));
    return result;
}

HttpResult SourceSession::SessionHttp::get(const HttpRequest& request)
{
    return recorded(inner_.get(withCancel(request)));
}

HttpResult SourceSession::SessionHttp::getToFile(const HttpRequest& request, const QString& filePath)
{
    return recorded(inner_.getToFile(withCancel(request), filePath));
}

void SourceSession::SessionClock::pause(int milliseconds)
{
    if (!session_.cancelled())
        inner_.pause(milliseconds);
}
