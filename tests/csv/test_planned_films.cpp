// The films an import holds until it stores them come back exactly as they
// were planned, whatever their texts: empty, beyond ASCII, longer than a
// block of the compact store, and a running time that is missing.

#include "csv/PlannedFilms.h"

#include <QTest>

namespace {

NewFilm film(const QString& title, const QString& plot, const QTime& running)
{
    NewFilm made;
    made.added = QStringLiteral("17.12.2026");
    made.titel = title;
    made.genre = QStringLiteral("Drama");
    made.erscheinungsjahr = 1999;
    made.laufzeit = running;
    made.fsk = 16;
    made.regisseur = QStringLiteral("Straß");
    made.schauspieler = QStringLiteral("Öl, Weaver\r\nHurt");
    made.plot = plot;
    made.archiv = QString();
    made.quali = QStringLiteral("Bitte Quali nachtragen");
    made.rating = 7;
    made.comRating = 5;
    return made;
}

bool same(const NewFilm& a, const NewFilm& b)
{
    return a.id == b.id && a.added == b.added && a.titel == b.titel && a.genre == b.genre &&
           a.erscheinungsjahr == b.erscheinungsjahr && a.laufzeit == b.laufzeit && a.fsk == b.fsk &&
           a.regisseur == b.regisseur && a.schauspieler == b.schauspieler && a.plot == b.plot && a.archiv == b.archiv &&
           a.quali == b.quali && a.rating == b.rating && a.comRating == b.comRating;
}

} // namespace

class TestPlannedFilms : public QObject {
    Q_OBJECT

private slots:
    void filmsComeBackAsPlanned()
    {
        const QList<NewFilm> films{
            film(QStringLiteral("Alien      "), QString(2000, QChar(u'p')), QTime(1, 57)),
            film(QStringLiteral("Ärger 😀 €"), QString(), QTime()),
            film(QString(), QStringLiteral("x"), QTime(23, 59, 59)),
        };
        // Longer than a block: it gets one of its own, and the films after it go on behind it.
        const NewFilm longFilm = film(QStringLiteral("Lang"), QString(3 * 1024 * 1024 / 2, QChar(u'ä')), QTime(0, 0));
        PlannedFilms planned;
        QVERIFY(planned.isEmpty());
        QList<NewFilm> expected;
        for (int round = 0; round < 600; ++round) {
            if (round == 300)
                expected << longFilm;
            expected << films;
        }
        for (const NewFilm& each : expected)
            planned.append(each);
        QCOMPARE(planned.size(), expected.size());
        for (qsizetype i = 0; i < planned.size(); ++i)
            QVERIFY2(same(planned.at(i), expected.at(i)), qPrintable(QString::number(i)));
        QVERIFY(planned.at(1).laufzeit.isNull());
    }
};

QTEST_GUILESS_MAIN(TestPlannedFilms)
#include "test_planned_films.moc"
