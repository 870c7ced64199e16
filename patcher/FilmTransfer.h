#pragma once

#include "DumpPlan.h"

#include <QString>

#include <atomic>

// The part of a conversion that writes: the films of a planned dump inserted
// into the working copy with bound values (one transaction), the working copy
// enciphered into the scratch file of movies.abs, that scratch file read back
// (deciphered, opened, checked, its films counted), and only then renamed over
// movies.abs. Needs no window and runs on any thread; the outcome says how
// far it came and why it stopped there.
class FilmTransfer {
public:
    struct Files {
        QString templatePath;
        QString workingPath;    // empty when there is no working database
        QString resultPath;
        QString checkPath;      // where the read-back deciphers to; removed afterwards
        QString passphrase;
        bool freshWorkingCopy = false; // an earlier run used the working copy
    };

    struct Outcome {
        enum class Stage { NotInitialised, NotTransferred, NotEnciphered, NotConfirmed, Cancelled, Done };
        Stage stage = Stage::NotInitialised;
        QString cause;
        qint64 films = 0; // the films counted in the result read back
    };

    static Outcome run(const DumpPlan& plan, const Files& files, const std::atomic_bool& cancel);
};
