#pragma once

#include <QDir>
#include <QString>

// Every file of a program is found relative to one folder: the folder of the
// running executable, or a test's temporary folder.
class ProgramFolder {
public:
    explicit ProgramFolder(QString root) : root_(QDir(root).absolutePath()) {}

    // The folder of the running executable.
    static ProgramFolder ofRunningProgram();

    const QString& root() const { return root_; }
    // An absolute path for a name relative to the folder ("cover/no_cover.bmp").
    QString path(const QString& relative) const { return QDir(root_).filePath(relative); }
    bool exists(const QString& relative) const;

private:
    QString root_;
};
