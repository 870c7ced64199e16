#pragma once

#include "util/FileError.h"

#include <QString>

#include <optional>

// A plain database file checked whole before it may stand for the collection:
// opened by the engine, the table movies found with the film record's
// columns in their order (as the delivered empty database has them), counted,
// and the engine's integrity check run. Only a file that could be read and fails one of these counts as
// damaged; a file that cannot be read (rights, a lock, a folder in its place)
// is unreadable, which says nothing about its contents.
struct CollectionCheck {
    enum class Verdict { Intact, Damaged, Unreadable };

    Verdict verdict = Verdict::Unreadable;
    qint64 films = 0;        // when intact
    QString damage;          // when damaged: what is wrong, in the engine's words
    // When damaged because the table movies lacks the film record's columns
    // (a file of another program or layout): which, in words of both languages.
    // When damaged because the bytes are no database at all: for a file that
    // was deciphered, it is damaged or enciphered under another passphrase.
    bool noDatabase = false;
    QString layoutGerman;
    QString layoutEnglish;
    // When unreadable: why the file (or the scratch file of the check) could
    // not be read or written.
    std::optional<FileError> accessError;

    bool intact() const { return verdict == Verdict::Intact; }

    static CollectionCheck ofPlainFile(const QString& path);
    // An enciphered file (a backup, movies.abs at rest), deciphered into the
    // plain scratch file, which is removed again after the check.
    static CollectionCheck ofEncipheredFile(const QString& path, const QString& scratchPath,
                                            const QString& passphrase);
};
