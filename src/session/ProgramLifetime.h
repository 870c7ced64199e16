#pragma once

#include <functional>

// Whether this instance of the program has ended, and how. The splash, the
// main window's close and the restart after a restore all end the program
// through here; main() decides from it whether the event loop runs at all.
// The hook quits the event loop in the real program; tests leave it empty
// and only look at the state.
class ProgramLifetime {
public:
    std::function<void(int exitCode)> onEnd;

    void end(int exitCode = 0)
    {
        if (ended_)
            return;
        ended_ = true;
        exitCode_ = exitCode;
        if (onEnd)
            onEnd(exitCode);
    }
    bool ended() const { return ended_; }
    int exitCode() const { return exitCode_; }

private:
    bool ended_ = false;
    int exitCode_ = 0;
};
