#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class FilmSource;
class LookupView;
class QWidget;
struct AppContext;
struct BuildConfig;

// The online sources offered in AdvSmoothComboBoxINetMirror, in item order.
// A new source is one FilmSource class and one entry here; nothing else in
// the program asks which source is chosen, only what the chosen one offers.
struct FilmSourceChoice {
    QString itemText;   // the combo item, and the name settings.ini remembers
    QString chosenLine; // the yellow log line when the user picks it
    // Shown after a beep, with the main window brought to the front, when the
    // user picks it; empty for none.
    QString chosenNotice;
    std::function<std::unique_ptr<FilmSource>(const AppContext&, LookupView&)> create;
    // Runs last when the user picks it (TMDb asks for a missing key); may be empty.
    std::function<void(const AppContext&)> whenChosen;
    // Whether it can look a film up without asking the user first (TMDb: a
    // key is set); the next source after a failed one is only such a one.
    // Empty: always.
    std::function<bool(const BuildConfig&)> ready;
    // The identifier of a title's trailer on the video site, when the source
    // names trailers (empty text for none found); empty when it names none:
    // the video site's search finds it.
    std::function<QString(const AppContext&, const QString& title)> trailerVideoId;
};

const std::vector<FilmSourceChoice>& filmSourceChoices();

inline constexpr const char* FilmSourceListHeader = "Internet-Skarnel auswählen";
// OFDB, selected when the main window is created and nothing is remembered.
inline constexpr int DefaultFilmSource = 0;

// The item of that name, or nothing.
std::optional<int> filmSourceNamed(const QString& itemText);

// The source to try after `failed`: the next in item order (after the last
// comes the first) that is ready and not in `tried`; nothing when none is.
std::optional<int> nextFilmSource(int failed, const QList<int>& tried, const BuildConfig& config);

// What picking item `index` shows (AdvSmoothComboBoxINetMirrorItemClick);
// the caller keeps the chosen index as the online source.
void announceFilmSource(int index, const AppContext& context, QWidget* mainWindow);
