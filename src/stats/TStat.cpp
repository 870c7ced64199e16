/*
 * Creates a text label inside each genre bar and fills the bars and labels from the texts of the
 * count labels. The constructor resolves the count labels first. Then, for each genre in table
 * order, it finds the bar, creates its label and stores the label in the matching public Lb field
 * through labelField. PrintStats and printAllGenres read those same fields and bars, so they
 * depend on the constructor having filled all ten.
 */
#include "stats/TStat.h"

#include "stats/GenrePercentage.h"
#include "stats/GenreStatisticsTable.h"
#include "util/ProgramError.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

namespace {

QProgressBar* findBar(const QWidget* root, const char* name)
{
    auto* bar = root->findChild<QProgressBar*>(QLatin1String(name));
    if (!bar)
        throw ProgramError(QStringLiteral("Statistik-Balken \"%1\" fehlt.").arg(QLatin1String(name)));
    return bar;
}

// A transparent label over the whole bar, text centred, bold green 12 points.
QLabel* barLabel(QProgressBar* bar, const char* name)
{
    auto* label = new QLabel(bar);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font = label->font();
    font.setPointSize(12);
    font.setBold(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("QLabel { color: rgb(0, 128, 0); background: transparent; }"));
    // The zero-margin layout stretches the label over the whole bar and keeps it there when the
    // bar is resized.
    auto* fill = new QHBoxLayout(bar);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(label);
    return label;
}

} // namespace

TStat::TStat(QWidget* root) : counts_(StatisticsLabels::find(root))
{
    for (int genre = 1; genre <= GenreBuckets; ++genre) {
        const GenreStatisticsRow& row = GenreStatisticsRows[size_t(genre - 1)];
        bars_[size_t(genre - 1)] = findBar(root, row.bar);
        *labelField(genre) = barLabel(bars_[size_t(genre - 1)], row.barLabel);
    }
}

QLabel** TStat::labelField(int genre)
{
    QLabel** fields[] = {&LbAction, &LbDrama, &LbSciFi, &LbComedy, &LbRomance,
                         &LbThriller, &LbHorror, &LbPorn, &LbDocu, &LbOther};
    // Genre 1 gives &LbAction. There is no range check, so callers keep genre within 1 to 10, as
    // PrintStats does before calling.
    return fields[genre - 1];
}

void TStat::PrintStats(QProgressBar* ProgressBar1, const QString& Output, int Genre)
{
    if (Genre < 1 || Genre > GenreBuckets || !ProgressBar1)
        return;
    QLabel* label = *labelField(Genre);
    // Example: 3 of 8 films is 37.5, which rounds to the even 38. The text then reads the value
    // back from the bar, giving "Action 38 %".
    ProgressBar1->setValue(genrePercentage(counts_.genreCount(Genre), counts_.totalCount()));
    label->setText(Output + QLatin1Char(' ') + QString::number(ProgressBar1->value()) + QStringLiteral(" %"));
}

void TStat::printAllGenres()
{
    for (int genre = 1; genre <= GenreBuckets; ++genre)
        PrintStats(bars_[size_t(genre - 1)], QLatin1String(GenreStatisticsRows[size_t(genre - 1)].barPrefix), genre);
}

QProgressBar* TStat::bar(int genre) const
{
    // at() throws std::out_of_range for a genre outside 1 to 10, here and in label.
    return bars_.at(size_t(genre - 1));
}

QLabel* TStat::label(int genre) const
{
    const std::array<QLabel*, 10> labels{LbAction, LbDrama, LbSciFi, LbComedy, LbRomance,
                                         LbThriller, LbHorror, LbPorn, LbDocu, LbOther};
    return labels.at(size_t(genre - 1));
}
