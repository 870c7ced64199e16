#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class FilmSource;
class LookupView;
class QWidget;
struct AppContext;

// The online sources offered in AdvSmoothComboBoxINetMirror, in item order.
// A new source is one FilmSource class and one entry here.
struct FilmSourceChoice {
    QString itemText;   // the combo item
    QString chosenLine; // the yellow log line when the user picks it
    // Shown after a beep, with the main window brought to the front, when the
    // user picks it; empty for none.
    QString chosenNotice;
    std::function<std::unique_ptr<FilmSource>(const AppContext&, LookupView&)> create;
    // Runs last when the user picks it (TMDb asks for a missing key); may be empty.
    std::function<void(const AppContext&)> whenChosen;
};

const std::vector<FilmSourceChoice>& filmSourceChoices();

inline constexpr const char* FilmSourceListHeader = "Internet-Skarnel auswählen";
// OFDB, selected when the main window is created.
inline constexpr int DefaultFilmSource = 0;
// TMDb, which also names the search page's trailers while it is chosen.
inline constexpr int TmdbFilmSource = 2;

// What picking item `index` shows (AdvSmoothComboBoxINetMirrorItemClick);
// the caller keeps the chosen index as the online source.
void announceFilmSource(int index, const AppContext& context, QWidget* mainWindow);
