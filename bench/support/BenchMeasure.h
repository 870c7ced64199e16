#pragma once

// Timing, memory and output helpers every benchmark shares.

#include <QByteArray>

#include <functional>
#include <vector>

struct Timing {
    double wallMs = 0;
    double cpuMs = 0; // processor time of this process: it does not grow with other work on the machine
};

double median(std::vector<double> values);
Timing measure(const std::function<void()>& work);
Timing medianOf(const std::vector<Timing>& timings);
Timing medianMs(int runs, const std::function<void()>& work);

// Prints "BENCH <name> <value> <unit>" with the given number of decimals.
void printBench(const QByteArray& name, double value, const char* unit, int decimals = 3);

// Resident and peak resident memory of the process (VmRSS, VmHWM), in KiB.
qint64 residentKiB();
qint64 peakResidentKiB();
