#pragma once

#include <array>

// The ten genre buckets of the statistics in genre order 1 to 10: where each
// count is shown, which bar shows its share, the bar's label, the bar text's
// prefix and the pie chart's slice label. Both languages use the same texts.
struct GenreStatisticsRow {
    const char* countLabel;  // objectName of the count label on the start page
    const char* bar;         // objectName of the bar
    const char* barLabel;    // objectName of the TStat label inside the bar
    const char* barPrefix;   // "Action" in "Action 12 %"
    const char* chartLabel;  // the slice's label in the pie chart
};

inline constexpr const char* TotalCountLabel = "AdvSmoothLabelGesamtStat";

inline constexpr std::array<GenreStatisticsRow, 10> GenreStatisticsRows{{
    {"AdvSmoothLabelActionStat", "AdvProgressAction", "LbAction", "Action", "Action"},
    {"AdvSmoothLabelDramaStat", "AdvProgressDrama", "LbDrama", "Drama", "Drama"},
    {"AdvSmoothLabelSciFiStat", "AdvProgressSciFi", "LbSciFi", "Science-Fiction", "Sci-Fi"},
    {"AdvSmoothLabelComedyStat", "AdvProgressComedy", "LbComedy", "Comedy", "Comedy"},
    {"AdvSmoothLabelRomanceStat", "AdvProgressRomance", "LbRomance", "Romance", "Romance"},
    {"AdvSmoothLabelThrillerStat", "AdvProgressThriller", "LbThriller", "Thriller", "Thriller"},
    {"AdvSmoothLabelHorrorStat", "AdvProgressHorror", "LbHorror", "Horror", "Horror"},
    {"AdvSmoothLabelPornStat", "AdvProgressPorn", "LbPorn", "Porn", "Porn"},
    {"AdvSmoothLabelDocuStat", "AdvProgressDocumentation", "LbDocu", "Dokumentationen", "Documentation"},
    {"AdvSmoothLabelOtherStat", "AdvProgressOther", "LbOther", "Other", "Other"},
}};

inline constexpr int GenreBuckets = int(GenreStatisticsRows.size());
