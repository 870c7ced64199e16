/*
 * Turns an exception escaping an event handler into the error dialog: show picks the message, and
 * run wraps a handler and reports whether it finished.
 */
#include "widgets/GeneralError.h"

#include "platform/Dialogs.h"
#include "util/ProgramError.h"

namespace GeneralError {

void show(Dialogs& dialogs, const std::exception& error)
{
    if (const auto* programError = dynamic_cast<const ProgramError*>(&error))
        dialogs.error(programError->message());
    else
        dialogs.error(QString::fromLocal8Bit(error.what()));
}

bool run(Dialogs& dialogs, const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        show(dialogs, error);
    }
    return false;
}

} // namespace GeneralError
