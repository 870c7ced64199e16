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
// The backup before the newest one, kept when a new one replaces it.
inline constexpr const char* PreviousBackupFile = "BACKUP/movies.abs.bak.1";
// What a restore replaced, kept beside the database file.
inline constexpr const char* BeforeRestoreFile = "movies.abs.before-restore";
// Names the backup that the last restore loaded, so that a start never loads
// the same backup twice in a row.
inline constexpr const char* RestoreMarkerFile = "BACKUP/movies.abs.bak.loaded";
// A backup or a deciphered database is checked in this plain scratch file.
inline constexpr const char* CheckScratchFile = "~check_movies.abs";
inline constexpr const char* CoverFolder = "cover";
inline constexpr const char* CoverPattern = "*.jpg";

inline QString database(const ProgramFolder& folder) { return folder.path(QLatin1String(DatabaseFile)); }
inline QString backup(const ProgramFolder& folder) { return folder.path(QLatin1String(BackupFile)); }
inline QString checkScratch(const ProgramFolder& folder) { return folder.path(QLatin1String(CheckScratchFile)); }

} // namespace DatabasePaths
