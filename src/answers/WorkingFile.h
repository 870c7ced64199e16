#pragma once

#include "net/ServiceRequest.h"

#include <QString>

class ProgramFolder;

// A working file of a lookup in the program folder. A left-over of an earlier
// run is removed when it is made, and the file is gone again when it ends,
// also when the lookup fails on the way.
class WorkingFile {
public:
    WorkingFile(const ProgramFolder& folder, const QString& name);
    ~WorkingFile();
    WorkingFile(const WorkingFile&) = delete;
    WorkingFile& operator=(const WorkingFile&) = delete;

    const QString& path() const { return path_; }
    bool exists() const;
    void remove() const;

private:
    QString path_;
};

// One lookup request is given this long: a dead server costs seconds, and
// the window is never blocked for long without a sign of life.
inline constexpr int LookupRequestTimeoutMs = 15000;
// No film answer comes near this; a longer one is a failure, never a full disk.
inline constexpr qint64 LookupAnswerMaxBytes = 16 << 20;

// A request of a lookup to the service at the address, with the lookup's limits.
ServiceRequest lookupRequest(const QString& service, const QString& address, bool german);
