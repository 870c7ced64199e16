/*
 * Packs each appended film into UTF-8 text stored in shared blocks, plus a small record of the
 * text lengths and the numbers. at() rebuilds the film from them. append writes the nine texts
 * back to back in one block, starting a new block when the last one lacks spare capacity. at()
 * reads the texts in the same order, using the stored lengths.
 */
#include "csv/PlannedFilms.h"

namespace {

// The texts of a film in the order they are packed.
template <typename Film>
auto textsOf(Film& film)
{
    // append and at both take the texts from here, so the packing and unpacking order is the same.
    return std::array{&film.id,           &film.added,        &film.titel, &film.genre, &film.regisseur,
                      &film.schauspieler, &film.plot,         &film.archiv, &film.quali};
}

} // namespace

void PlannedFilms::append(const NewFilm& film)
{
    Packed packed;
    const auto texts = textsOf(film);
    static_assert(texts.size() == TextCount);
    std::array<QByteArray, TextCount> utf8;
    qsizetype bytes = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
        utf8[i] = texts[i]->toUtf8();
        packed.lengths[i] = quint32(utf8[i].size());
        bytes += utf8[i].size();
    }
    // A film's texts stand together in one block.
    if (blocks_.isEmpty() || blocks_.last().capacity() - blocks_.last().size() < bytes) {
        blocks_.append(QByteArray());
        blocks_.last().reserve(qMax(BlockBytes, bytes));
    }
    QByteArray& block = blocks_.last();
    packed.block = blocks_.size() - 1;
    packed.offset = block.size();
    for (const QByteArray& text : utf8)
        block += text;
    packed.erscheinungsjahr = film.erscheinungsjahr;
    packed.fsk = film.fsk;
    packed.rating = film.rating;
    packed.comRating = film.comRating;
    // An invalid time is stored as -1, and at() then leaves the film's default running time.
    packed.laufzeitMs = film.laufzeit.isValid() ? film.laufzeit.msecsSinceStartOfDay() : -1;
    films_.append(packed);
}

NewFilm PlannedFilms::at(qsizetype index) const
{
    const Packed& packed = films_.at(index);
    NewFilm film;
    qsizetype offset = packed.offset;
    const auto texts = textsOf(film);
    for (size_t i = 0; i < texts.size(); ++i) {
        *texts[i] = QString::fromUtf8(blocks_.at(packed.block).constData() + offset, packed.lengths[i]);
        // Each text starts where the one before it ended, at the film's offset plus the earlier
        // lengths.
        offset += packed.lengths[i];
    }
    film.erscheinungsjahr = packed.erscheinungsjahr;
    film.fsk = packed.fsk;
    film.rating = packed.rating;
    film.comRating = packed.comRating;
    if (packed.laufzeitMs >= 0)
        film.laufzeit = QTime::fromMSecsSinceStartOfDay(packed.laufzeitMs);
    return film;
}
