#pragma once

#include <QFile>
#include <QString>

// Replaces a file only with complete content: everything is written to a
// scratch file beside the target, forced to the disk, and then renamed over
// the target in one step. Until commit() the target is untouched; a failure
// or an early end removes the scratch file and leaves the target as it was.
class FileReplacement {
public:
    // Creates (or truncates) the scratch file; throws FileError when it cannot.
    FileReplacement(const QString& targetPath, const QString& scratchPath);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // The open scratch file to write the new content to.
    QFile& scratch() { return scratch_; }
    const QString& targetPath() const { return targetPath_; }
    QString scratchPath() const { return scratch_.fileName(); }
    // Copies a whole file into the scratch file; throws FileError on failure.
    void copyFrom(const QString& sourcePath);
    // Appends bytes to the scratch file; throws FileError naming the cause.
    void write(const char* data, qint64 count);
    // Forces what was written to the disk, so that the scratch file can be
    // read back and checked before commit(); throws FileError.
    void syncScratch();
    // Hands what was written to the system (readable by path) without
    // waiting for the disk; throws FileError.
    void flushScratch();
    // Syncs and renames the scratch file over the target; throws FileError.
    void commit();

private:
    QString targetPath_;
    QFile scratch_;
    bool committed_ = false;
};
