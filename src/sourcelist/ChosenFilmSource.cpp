/*
 * Keeps the index of the chosen online source in step with the source box and with settings.ini.
 * The remembered name is read straight from the settings file at start and mapped to an index of
 * filmSources(); a click writes the new name through MainSettings. Lookups and trailer ids are
 * then asked of filmSources() for the chosen or the given index.
 */
#include "sourcelist/ChosenFilmSource.h"

#include "lookup/FilmSource.h"
#include "session/AppContext.h"
#include "settings/MainSettings.h"
#include "settings/SettingsFile.h"
#include "sourcelist/FilmSources.h"

#include <QComboBox>

ChosenFilmSource::ChosenFilmSource(AppContext& context, MainSettings& settings, QComboBox& box, LookupView& view,
                                   QWidget* mainWindow)
    : QObject(mainWindow), context_(context), settings_(settings), box_(box), view_(view), mainWindow_(mainWindow),
      index_(DefaultFilmSource)
{
    setObjectName(QStringLiteral("ChosenFilmSource"));
}

void ChosenFilmSource::selectRemembered()
{
    // Read without MainSettings: a missing key is no failure worth a box.
    const std::optional<QString> name = SettingsFile(context_.services.folder)
                                            .read(QString::fromLatin1(LookupSection), QString::fromLatin1(LookupSourceKey));
    // The index is reset first, so a second call with a missing key does not keep the earlier
    // choice.
    index_ = DefaultFilmSource;
    if (name)
        index_ = filmSources().named(name->trimmed()).value_or(DefaultFilmSource);
    box_.setCurrentIndex(index_);
}

void ChosenFilmSource::AdvSmoothComboBoxINetMirrorItemClick(int index)
{
    // A combo box reports -1 when nothing is selected, and such an index or one past the list is
    // ignored without notice or write.
    if (index < 0 || index >= filmSources().size())
        return;
    filmSources().announce(index, context_, mainWindow_);
    index_ = index;
    // Only this key: whatever else the file holds stays as it is now.
    settings_.WriteSetting(QString::fromLatin1(LookupSection), QString::fromLatin1(LookupSourceKey),
                           filmSources().at(index).itemText);
}

std::unique_ptr<OnlineLookup> ChosenFilmSource::createLookup(int source) const
{
    return filmSources().create(source, context_, view_);
}

QString ChosenFilmSource::trailerVideoId(const QString& title) const
{
    const FilmSourceChoice& chosen = filmSources().at(index_);
    // A source without its own trailer function yields the empty text.
    return chosen.trailerVideoId ? chosen.trailerVideoId(context_, title) : QString();
}
