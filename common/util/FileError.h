#pragma once

#include "util/ProgramError.h"

#include <QString>

#include <optional>

// Why a file could not be read or written, in words a user can act on. A file
// that merely cannot be reached this way is never "damaged": only a file read
// whole can be judged on its contents.
enum class FileFault {
    Missing,        // it does not exist
    IsFolder,       // a folder stands where the file should be
    NoPermission,   // the system refuses the access
    ReadOnlyFolder, // its folder (or the whole drive) takes no writes
    DiskFull,       // no room left on the drive
    InUse,          // another program holds it locked
    Other           // anything else: the system's own words follow ours
};

enum class FileAction { Read, Write };

class FileError : public ProgramError {
public:
    FileError(const QString& path, FileAction action, FileFault fault, const QString& systemText = {});

    // The fault behind a failed call: from the error number it left (errno),
    // and where that says nothing clear, from the file and its folder as they
    // are now (a folder in its place, a read-only or full drive).
    static FileFault diagnose(const QString& path, FileAction action, int errorNumber);
    // The same as an error to throw; systemText is the failed call's own text.
    static FileError of(const QString& path, FileAction action, int errorNumber, const QString& systemText = {});
    // Why a file could not be written now, without writing: its drive or
    // folder takes no writes, or the file itself is write-protected.
    static std::optional<FileFault> cannotWrite(const QString& path);

    const QString& path() const { return path_; }
    FileAction action() const { return action_; }
    FileFault fault() const { return fault_; }

    // "Die Datei "…" kann nicht geschrieben werden: der Datenträger ist voll."
    QString describe(bool german) const;
    // Only the cause, as the second half of that sentence.
    static QString causeText(FileFault fault, bool german, const QString& systemText = {});

private:
    static QString sentence(const QString& path, FileAction action, FileFault fault, const QString& systemText,
                            bool german);

    QString path_;
    FileAction action_;
    FileFault fault_;
    QString systemText_;
};
