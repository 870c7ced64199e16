#pragma once

#include "filmstore/InstanceControl.h"
#include "platform/ProgramFolder.h"
#include "session/ProgramLifetime.h"

#include <functional>

// The running instance as the restore of the backup sees it: the session's
// settings are written, the lock goes, the program file starts again, and
// this instance ends without the rest of its exit sequence.
class ShellInstanceControl final : public InstanceControl {
public:
    ShellInstanceControl(ProgramLifetime& lifetime, std::function<void()> releaseLock, ProgramFolder folder,
                         std::function<void()> keepSessionSettings)
        : lifetime_(lifetime), releaseLock_(std::move(releaseLock)), folder_(std::move(folder)),
          keepSessionSettings_(std::move(keepSessionSettings))
    {
    }

    void keepSessionSettings() override
    {
        if (keepSessionSettings_)
            keepSessionSettings_();
    }

    void releaseSingleInstanceLock() override
    {
        if (releaseLock_)
            releaseLock_();
    }
    QString programFilePath() const override
    {
#ifdef Q_OS_WIN
        return folder_.path(QStringLiteral("Kelvorav3.exe"));
#else
        return folder_.path(QStringLiteral("Kelvorav3"));
#endif
    }
    void endWithoutExitSequence() override { lifetime_.end(0); }

private:
    ProgramLifetime& lifetime_;
    std::function<void()> releaseLock_;
    ProgramFolder folder_;
    std::function<void()> keepSessionSettings_;
};
