#pragma once

#include <QString>

// A playback time in milliseconds as the runtime labels show it,
// "hh:mm:ss.zzz". The milliseconds always have three digits, so that
// "31.005" and "31.050" cannot be mistaken for each other. An unknown time
// (libVLC answers -1) shows as zero.
QString trailerTimeText(qint64 milliseconds);
