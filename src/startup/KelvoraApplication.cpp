/*
 * Wraps every event delivery in a try block, so that a standard exception thrown by a handler is
 * shown in the general error dialog, or printed to stderr before the dialogs are set, and the
 * event loop keeps running.
 */
#include "startup/KelvoraApplication.h"

#include "widgets/GeneralError.h"

#include <cstdio>

KelvoraApplication::KelvoraApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool KelvoraApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        if (dialogs_)
            GeneralError::show(*dialogs_, error);
        else
            std::fprintf(stderr, "%s\n", error.what());
    }
    // An event whose handler threw counts as not handled; exceptions that are not std::exception
    // are not caught here.
    return false;
}
