#pragma once

#include "platform/ProgramFolder.h"

#include <QString>

// Where the film store keeps its files inside the program folder.
namespace DatabasePaths {

inline constexpr const char* DatabaseName = "movies"; // the name the statement object addresses
inline constexpr const char* DatabaseFile = "movies.abs";
inline constexpr const char* BackupFolder = "BACKUP";
inline constexpr const char* BackupFile = "BACKUP/movies.abs.bak";
// The backup is written completely under this name before it replaces the old one.
inline constexpr const char* BackupScratchFile = "BACKUP/~movies.abs.bak";
inline constexpr const char* CoverFolder = "cover";
inline constexpr const char* CoverPattern = "*.jpg";

inline QString database(const ProgramFolder& folder) { return folder.path(QLatin1String(DatabaseFile)); }
inline QString backup(const ProgramFolder& folder) { return folder.path(QLatin1String(BackupFile)); }

} // namespace DatabasePaths
