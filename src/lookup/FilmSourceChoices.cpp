/*
 * Finds rows of the source box by index or name, picks a fallback source, and answers poster
 * requests for the other sources. create hands the list itself to the new source as its
 * SourceCapabilities, so a source reaches the others only through posterOf, which asks the rows in
 * box order. none() gives one shared object that always answers empty.
 */
#include "lookup/FilmSourceChoices.h"

#include "log/LogBook.h"
#include "lookup/FilmSource.h"
#include "session/AppContext.h"

namespace {

class NoCapabilities final : public SourceCapabilities {
public:
    QString posterOf(const AppContext&, const ExternalIds&) const override { return {}; }
};

} // namespace

const SourceCapabilities& SourceCapabilities::none()
{
    // A function-local static is built once on first use and shared by every caller.
    static const NoCapabilities nothing;
    return nothing;
}

std::unique_ptr<FilmSource> FilmSourceList::create(int index, const AppContext& context, LookupView& view) const
{
    return at(index).create(context, view, *this);
}

std::optional<int> FilmSourceList::named(const QString& itemText) const
{
    for (int i = 0; i < size(); ++i)
        if (at(i).itemText == itemText)
            return i;
    return std::nullopt;
}

std::optional<int> FilmSourceList::next(int failed, const QList<int>& tried, const BuildConfig& config) const
{
    // Steps 1 to size-1 visit every other index once, wrapping around. With four sources and
    // failed 2, it tries 3, 0, 1, and never offers failed itself.
    for (int step = 1; step < size(); ++step) {
        const int candidate = (failed + step) % size();
        const FilmSourceChoice& choice = at(candidate);
        if (tried.contains(candidate) || (choice.ready && !choice.ready(config)))
            continue;
        return candidate;
    }
    return std::nullopt;
}

void FilmSourceList::announce(int index, const AppContext& context, QWidget* mainWindow) const
{
    if (index < 0 || index >= size())
        return;
    const FilmSourceChoice& choice = at(index);
    context.log.AppendLogLine(choice.chosenLine, LogColour::Yellow);
    if (!choice.chosenNotice.isEmpty()) {
        context.services.desktop.raiseWindow(mainWindow);
        context.services.desktop.beep();
        context.services.dialogs.messageBox(QStringLiteral("INFO"), choice.chosenNotice, Dialogs::Icon::None);
    }
    if (choice.whenChosen)
        choice.whenChosen(context);
}

QString FilmSourceList::posterOf(const AppContext& context, const ExternalIds& ids) const
{
    for (const FilmSourceChoice& row : rows_) {
        if (!row.posterOf)
            continue;
        const QString address = row.posterOf(context, ids);
        if (!address.isEmpty())
            return address;
    }
    return {};
}
