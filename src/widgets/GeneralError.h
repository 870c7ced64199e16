#pragma once

#include <exception>
#include <functional>

class Dialogs;

// The general error dialog: every failure that no handler reports itself
// ends the running handler and shows the error's own message.
namespace GeneralError {

// The error dialog with the exception's message (a ProgramError's own text,
// else what() of the standard exception).
void show(Dialogs& dialogs, const std::exception& error);

// Runs one event handler; a ProgramError or any standard exception that
// escapes it reaches the general error dialog instead of the event loop.
// True when the handler ran to its end.
bool run(Dialogs& dialogs, const std::function<void()>& handler);

} // namespace GeneralError
