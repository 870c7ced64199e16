#pragma once

#include <QString>

struct AppContext;

// Moves a film's cover file along when the film's title is edited.
class TCover {
public:
    explicit TCover(const AppContext& context);

    // Full path of the cover file being renamed (set by RenameCover).
    QString CoverName;

    // Moves the cover of presentTitle to the cover name of newTitle. Without a
    // cover file nothing happens (no message). When a file of the new name
    // exists it stays, and the moved cover takes the first free name
    // "<new title> (2).jpg", "(3)", ... Reports success or failure with a log
    // line and a box in the UI language.
    void RenameCover(const QString& presentTitle, const QString& newTitle);

    // The name the moved cover takes for the wanted path: the path itself
    // when free, otherwise the first free numbered variant.
    static QString freeCoverPath(const QString& wanted);

private:
    void report(bool moved);

    const AppContext& context_;
};
