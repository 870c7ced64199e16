/*
 * Finds the eleven count labels below a root widget by objectName and reads their texts as whole
 * numbers. The count methods dereference the pointers that find stored, so they need a
 * StatisticsLabels made by find.
 */
#include "stats/StatisticsLabels.h"

#include "stats/GenreStatisticsTable.h"
#include "util/ProgramError.h"

#include <QLabel>

namespace {

QLabel* countLabel(const QWidget* root, const char* name)
{
    // A null root throws the same ProgramError as a missing label.
    auto* label = root ? root->findChild<QLabel*>(QLatin1String(name)) : nullptr;
    if (!label)
        throw ProgramError(QStringLiteral("Statistik-Feld \"%1\" fehlt.").arg(QLatin1String(name)));
    return label;
}

// A label's text read as a whole number; text that is none counts as 0.
int countIn(const QLabel* label)
{
    return label->text().trimmed().toInt();
}

} // namespace

StatisticsLabels StatisticsLabels::find(const QWidget* root)
{
    StatisticsLabels labels;
    labels.total = countLabel(root, TotalCountLabel);
    for (int i = 0; i < GenreBuckets; ++i)
        labels.genres[size_t(i)] = countLabel(root, GenreStatisticsRows[size_t(i)].countLabel);
    return labels;
}

int StatisticsLabels::totalCount() const
{
    return countIn(total);
}

int StatisticsLabels::genreCount(int genre) const
{
    // Genre 1 reads index 0; at() throws std::out_of_range for any genre outside 1 to 10.
    return countIn(genres.at(size_t(genre - 1)));
}
