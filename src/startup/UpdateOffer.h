#pragma once

#include <functional>

struct AppContext;
struct StartupState;

// The offer of a newer program once the main window is shown, or once the
// published version text arrives after that: when the installed and the
// published version differ (letter case aside), a log line, a beep and the
// question in the window's language; Yes starts the updater from the
// program folder and closes the window, with the whole exit sequence.
class UpdateOffer {
public:
    UpdateOffer(AppContext& context, const StartupState& state, std::function<void()> closeWindow)
        : context_(context), state_(state), closeWindow_(std::move(closeWindow))
    {
    }

    void offerUpdate();

private:
    AppContext& context_;
    const StartupState& state_;
    std::function<void()> closeWindow_;
};
