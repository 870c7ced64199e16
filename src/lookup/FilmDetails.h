#pragma once

#include "net/AnswerText.h"

#include <QString>

// What an online source found out about one film: the contents of the entry
// fields of the new-film page, plus the community rating it reports.
struct FilmDetails {
    QString year;                                     // EdJahr
    int genreIndex = -1;                              // AdvSmoothComboBoxGENRE, -1 = no selection
    QString fsk;                                      // EdFSK
    QString runningTime = QStringLiteral("hh:mm:ss"); // EdLaufzeit
    QString director;                                 // EdRegisseur
    QString actors;                                   // MemoSchauspieler
    QString plot;                                     // MemoPlot
    int communityRating = 0;                          // not a field; the entry stores it
    // Not fields either: where the film is known to TMDb, when TMDb filled
    // the fields (0 and empty otherwise). The poster path is as TMDb gives
    // it ("/abc.jpg"); TmdbAccess::posterAddress makes the picture's address.
    qint64 tmdbId = 0;
    QString posterPath;

    // The entry fields as a lookup resets them: empty, running time "hh:mm:ss",
    // the genre list at the given entry.
    static FilmDetails cleared(int genreIndex)
    {
        FilmDetails details;
        details.genreIndex = genreIndex;
        return details;
    }

    // The texts as an answer may give them, made fit for the fields: no
    // control characters, direction overrides or byte-order marks; line
    // breaks and tabs stay in the plot only.
    FilmDetails cleaned() const
    {
        FilmDetails clean = *this;
        for (QString* field : {&clean.year, &clean.fsk, &clean.runningTime, &clean.director, &clean.actors,
                               &clean.posterPath})
            *field = AnswerText::cleaned(*field);
        clean.plot = AnswerText::cleaned(plot, AnswerText::Lines::Kept);
        return clean;
    }

    friend bool operator==(const FilmDetails&, const FilmDetails&) = default;
};
