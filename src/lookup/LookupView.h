#pragma once

#include <QString>

struct FilmDetails;

// What the online lookups write on the new-film page. The lookups never touch
// a widget themselves; the page implements this over its controls.
class LookupView {
public:
    virtual ~LookupView() = default;

    // Writes every entry field: the genre list (index -1 clears the
    // selection), EdJahr, EdLaufzeit, EdFSK, EdRegisseur, and the emptied
    // memos MemoSchauspieler and MemoPlot with the new text as their content.
    // The community rating is no field and is not shown.
    virtual void showDetails(const FilmDetails& details) = 0;

    // The OFDB labels: LbOFDBStatus ("Mirror Status : ...") ...
    virtual void setStatusText(const QString& text) = 0;
    virtual QString statusText() const = 0;
    // ... LbRetries ("Retries : ...") ...
    virtual void setRetriesText(const QString& text) = 0;
    // ... both shown while a request runs, hidden otherwise.
    virtual void setStatusLabelsVisible(bool visible) = 0;
};
