#pragma once

#include "lookup/LookupView.h"

class NewEntryPage;

// The online lookups' view of the new-film page: the entry fields they fill
// and the two OFDB status labels.
class NewEntryLookupView final : public LookupView {
public:
    explicit NewEntryLookupView(NewEntryPage& page) : page_(page) {}

    void showDetails(const FilmDetails& details) override;
    void setStatusText(const QString& text) override;
    QString statusText() const override;
    void setRetriesText(const QString& text) override;
    void setStatusLabelsVisible(bool visible) override;

private:
    NewEntryPage& page_;
};
