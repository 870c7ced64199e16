#pragma once

#include "language/CurrentLanguage.h"
#include "platform/Services.h"

class LogBook;

// What nearly every part of the main program needs: the platform services,
// the log book and the language the user chose. Handed down by reference, so
// a change of the configuration or of the language is seen everywhere at once.
struct AppContext {
    Services& services;
    LogBook& log;
    const CurrentLanguage& language;

    bool german() const { return language.isGerman(); }
};
