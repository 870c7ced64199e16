#pragma once

#include <QString>

// A playback time in milliseconds as the runtime labels show it,
// "hh:mm:ss.ms": every part with at least two digits, the milliseconds too
// (5 ms is "05", 123 ms "123"). Hours are counted past a day. An unknown
// time (libVLC answers -1) shows as zero.
QString trailerTimeText(qint64 milliseconds);
