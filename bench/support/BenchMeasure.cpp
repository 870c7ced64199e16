/*
 * Measures time and memory for the benchmarks and prints one BENCH line per figure. measure takes
 * the wall time and process CPU time of one call. medianMs repeats a call and medianOf reduces the
 * results to medians. Memory is read from the kernel's per-process status file.
 */
#include "BenchMeasure.h"

#include <QElapsedTimer>
#include <QFile>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

namespace {

// User plus system time of the whole process in ms: seconds × 1000 + microseconds / 1000.
double processCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
           + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// A line "VmRSS:   123456 kB" yields 123456. An unreadable file or a missing key yields 0.
qint64 statusKiB(const QByteArray& key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toLongLong();
    }
    return 0;
}

} // namespace

// Takes its own copy to sort. Empty gives 0, and an even count averages the middle pair: {4,1,3,2}
// gives 2.5.
double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

Timing measure(const std::function<void()>& work)
{
    QElapsedTimer timer;
    const double cpuBefore = processCpuMs();
    timer.start();
    work();
    return {timer.nsecsElapsed() / 1e6, processCpuMs() - cpuBefore};
}

// Wall and CPU medians are taken separately, so the pair may come from different runs.
Timing medianOf(const std::vector<Timing>& timings)
{
    std::vector<double> walls;
    std::vector<double> cpus;
    for (const Timing& timing : timings) {
        walls.push_back(timing.wallMs);
        cpus.push_back(timing.cpuMs);
    }
    return {median(walls), median(cpus)};
}

Timing medianMs(int runs, const std::function<void()>& work)
{
    std::vector<Timing> timings;
    for (int run = 0; run < runs; ++run)
        timings.push_back(measure(work));
    return medianOf(timings);
}

void printBench(const QByteArray& name, double value, const char* unit, int decimals)
{
    // Flushing makes each line appear at once, even if a later qFatal ends the process.
    std::printf("BENCH %s %.*f %s\n", name.constData(), decimals, value, unit);
    std::fflush(stdout);
}

qint64 residentKiB()
{
    return statusKiB("VmRSS:");
}

qint64 peakResidentKiB()
{
    return statusKiB("VmHWM:");
}
