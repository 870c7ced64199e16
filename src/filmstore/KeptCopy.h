#pragma once

#include <QString>

// Keeps a file as it is now under another name (the previous backup as
// movies.abs.bak.1, the collection a restore replaces as
// movies.abs.before-restore), replacing an earlier copy of that name in one
// step. A second name for the same file costs no room on the disk; where the
// drive knows no such names, the file is copied whole. Throws FileError.
void keepCopyOf(const QString& sourcePath, const QString& keptPath);
