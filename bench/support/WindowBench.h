#pragma once

// What the benchmarks through the real main window share: the size of the
// generated collection, the wall and processor figures of one step, and the
// end of a run whose step showed an error.

#include "pages/FilmPagesWorld.h"
#include "support/BenchMeasure.h"

// KELVORA_BENCH_FILMS sets another collection size (a quick look while working).
inline int benchFilms()
{
    const int films = qEnvironmentVariableIntValue("KELVORA_BENCH_FILMS");
    return films > 1 ? films : 100000;
}

// "<name>_ms" and "<name>_cpu_ms".
inline void printTiming(const QByteArray& name, const Timing& timing)
{
    printBench(name + "_ms", timing.wallMs, "ms", 1);
    printBench(name + "_cpu_ms", timing.cpuMs, "ms", 1);
}

// Ends the benchmark when an error dialog was shown: its figures would be a failure's.
inline void failOnError(FilmPagesWorld& world, const char* what)
{
    for (const auto& shown : world.dialogs().shown) {
        if (shown.kind == QLatin1String("error"))
            qFatal("%s failed: %s", what, qPrintable(shown.text));
    }
    world.dialogs().shown.clear();
}
