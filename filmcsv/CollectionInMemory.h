#pragma once

#include "Database.h"

#include <QByteArray>
#include <QString>

// movies.abs of the portable folder, worked on in memory: its bytes are
// deciphered into an in-memory database (or taken as they are, when an
// abnormal end of the main program left the file plain), so the plain
// collection never touches the disk. save() enciphers the database again and
// replaces movies.abs in one rename, and only after the enciphered scratch
// file has been read back whole: deciphered, opened, counted and checked by
// the engine. At every moment movies.abs is the old file or the new one.
class CollectionInMemory {
public:
    // Throws ProgramError when the file cannot be read, is no database under
    // the passphrase, or is damaged.
    CollectionInMemory(const QString& databasePath, const QString& passphrase);

    Database& database() { return database_; }
    int filmCount();
    // Enciphers the database and puts it in place of movies.abs; throws
    // ProgramError, leaving movies.abs as it was.
    void save();

private:
    QString path_;
    QString passphrase_;
    Database database_;
};
