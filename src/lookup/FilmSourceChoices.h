#pragma once

#include "lookup/ExternalIds.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class FilmSource;
class LookupView;
class QWidget;
class SourceCapabilities;
struct AppContext;
struct BuildConfig;

// One online source offered in AdvSmoothComboBoxINetMirror. Each source's
// folder exports its row; the list of rows is the box in item order, and
// nothing else in the program asks which source is chosen, only what the
// chosen one offers.
struct FilmSourceChoice {
    QString itemText;   // the combo item, and the name settings.ini remembers
    QString chosenLine; // the yellow log line when the user picks it
    // Shown after a beep, with the main window brought to the front, when the
    // user picks it; empty for none.
    QString chosenNotice;
    // The source of one add; what it needs of another source it asks through
    // the capabilities, never by name.
    std::function<std::unique_ptr<FilmSource>(const AppContext&, LookupView&, const SourceCapabilities&)> create;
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
    // The poster address of a film another source found, by the film's
    // external ids (empty text when this source knows none); empty when the
    // source offers no posters to others.
    std::function<QString(const AppContext&, const ExternalIds&)> posterOf;
};

// What one source may ask of the others without knowing them.
class SourceCapabilities {
public:
    virtual ~SourceCapabilities() = default;
    // The first poster address a source offering posters names for the ids;
    // empty when none does.
    virtual QString posterOf(const AppContext& context, const ExternalIds& ids) const = 0;

    // Asking these finds nothing: for a source used on its own.
    static const SourceCapabilities& none();
};

// The sources in the order of the box.
class FilmSourceList final : public SourceCapabilities {
public:
    explicit FilmSourceList(std::vector<FilmSourceChoice> rows) : rows_(std::move(rows)) {}

    const std::vector<FilmSourceChoice>& rows() const { return rows_; }
    int size() const { return int(rows_.size()); }
    const FilmSourceChoice& at(int index) const { return rows_.at(size_t(index)); }

    std::unique_ptr<FilmSource> create(int index, const AppContext& context, LookupView& view) const;

    // The item of that name, or nothing.
    std::optional<int> named(const QString& itemText) const;
    // The source to try after `failed`: the next in item order (after the
    // last comes the first) that is ready and not in `tried`; nothing when
    // none is.
    std::optional<int> next(int failed, const QList<int>& tried, const BuildConfig& config) const;
    // What picking item `index` shows (AdvSmoothComboBoxINetMirrorItemClick);
    // the caller keeps the chosen index as the online source.
    void announce(int index, const AppContext& context, QWidget* mainWindow) const;

    QString posterOf(const AppContext& context, const ExternalIds& ids) const override;

private:
    std::vector<FilmSourceChoice> rows_;
};

inline constexpr const char* FilmSourceListHeader = "Internet-Skarnel auswählen";
// The first, selected when the main window is created and nothing is remembered.
inline constexpr int DefaultFilmSource = 0;
