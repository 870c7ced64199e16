#pragma once

#include <QString>

class ProgramFolder;

// Where a film's cover picture lives: "cover/<title>.jpg" below the program
// folder, the title padded as the store pads it. Every place that forms a
// cover name (the cover worker, the search page, the manual change, the
// rename, the delete) goes through coverFileName, so they all agree.
namespace CoverFiles {

inline constexpr const char* CoverFolder = "cover";
inline constexpr const char* CoverExtension = ".jpg";
// The standard picture shown when a film has no usable cover.
inline constexpr const char* NoCoverFile = "cover/no_cover.bmp";

// The title as it may appear in a file name: a path separator or a character
// the file system refuses (/ \ NUL : * ? " < > |) becomes "_", so that no
// title can name a file outside the cover folder.
QString safeTitle(const QString& title);

// "cover/" + the title (apostrophes as stored, padded to 11 characters when
// shorter than 10, cut to the title field's 48 characters as stored, unsafe
// characters replaced) + ".jpg", relative to the program folder.
QString coverFileName(const QString& title);
QString coverFilePath(const ProgramFolder& folder, const QString& title);
QString noCoverPath(const ProgramFolder& folder);

// Deletes the film's cover file when there is one; true when no cover of the
// title is left.
bool deleteCover(const ProgramFolder& folder, const QString& title);

} // namespace CoverFiles
