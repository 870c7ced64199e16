#pragma once

#include "session/AppContext.h"

#include <QString>

// The user's own TMDb key. When TMDb is used while none is set, a dialog
// asks for it (and says where to get one); a well-formed key is stored as
// [Keys] TmdbApiKey in kelvora.ini beside the program, every other line of
// that file kept, and the configuration in use takes it at once. The key is
// written nowhere else: no log line, no box, no error text.
class TmdbKeyEntry {
public:
    explicit TmdbKeyEntry(const AppContext& context);

    // True when a key is set, or the user entered one now.
    bool ensureKey();

    // Letters, digits, ".", "-" and "_": what v3 keys and v4 read-access
    // tokens are made of; nothing that could leave its place in the file,
    // a header or an address.
    static bool isWellFormed(const QString& key);

private:
    void store(const QString& key);
    QString inLanguage(const QString& german, const QString& english) const;

    AppContext context_;
};
