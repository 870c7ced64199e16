#pragma once

#include <QString>

// What a restore needs of the running instance; the shell supplies it.
// After a successful restore the film store calls, in this order:
//   keepSessionSettings(); releaseSingleInstanceLock();
//   desktop.startDetached(programFilePath()); endWithoutExitSequence();
// and then returns to its caller, which must do nothing more with the
// database or the window (the start skips its remaining steps).
class InstanceControl {
public:
    virtual ~InstanceControl() = default;

    // Writes what a close writes to settings.ini (style, language, launch
    // count), so that the restarted program carries on from this session as
    // its next regular launch.
    virtual void keepSessionSettings() {}
    // Lets the lock "Kelvora3Mutex" go, so that the new instance may start.
    virtual void releaseSingleInstanceLock() = 0;
    // The program file to start again (the running executable).
    virtual QString programFilePath() const = 0;
    // Ends this instance without the rest of the exit sequence: no backup,
    // no encipherment, no saved log book. May return; the process
    // then ends as soon as control reaches the event loop.
    virtual void endWithoutExitSequence() = 0;
};
