// The shared result set model over a large film table: opens at once, reads
// rows only as shown, follows the statement's current record.

#include "FilmTableFixture.h"

#include "Transaction.h"
#include "filmstore/ResultSetModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

// Fills one table of Films films, then drives the model only through the shared statement and the
// model's own navigation. Films sets both the row count checked below and the last title, "Film
// 020000".
class TestResultSetModel : public QObject {
    Q_OBJECT

    static constexpr int Films = 20000;

    // Many films in one transaction, with plots of a realistic length.
    static void fill(FilmTable& table)
    {
        // All 20000 inserts share this one transaction, which is committed only after the loop.
        Transaction transaction(table.database);
        for (int i = 0; i < Films; ++i) {
            NewFilm film;
            // The number is zero-padded to six digits, so i = 0 gives "Film 000001" and i = 19999
            // gives "Film 020000". Text order then equals number order, which the descending title
            // search further down depends on.
            film.titel = QStringLiteral("Film %1").arg(i + 1, 6, 10, QLatin1Char('0'));
            film.genre = QStringLiteral("Drama");
            film.id = generateID(film.genre, film.titel, i);
            film.added = QStringLiteral("01.02.2024");
            film.laufzeit = QTime(1, 30);
            // Each plot is 300 'p' characters.
            film.plot = QString(300, u'p');
            film.quali = QStringLiteral("DVD");
            table.films.insertFilm(film);
        }
        transaction.commit();
    }

private slots:
    void showsTheWholeTableAndFollowsTheNavigators()
    {
        FilmTable table;
        fill(table);
        // The model is built on the statement before any query runs, so it starts with no rows and
        // no columns. The tester reports any breach of the item model rules as a QtTest failure
        // for as long as the model lives.
        ResultSetModel model(table.statement);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 0);

        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy moved(&model, &ResultSetModel::currentRowChanged);
        // Running a query on the statement, not on the model, must reset the model exactly once
        // and show all rows.
        table.films.wholeTable();
        QCOMPARE(reset.count(), 1);
        QCOMPARE(model.rowCount(), Films);
        QCOMPARE(model.columnCount(), 14);
        QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Titel"));
        QCOMPARE(model.headerData(13, Qt::Horizontal).toString(), QStringLiteral("CommunityBewertung"));
        // The last row is read before the first, so rows are reached directly rather than only in
        // order from the start.
        QCOMPARE(model.data(model.index(Films - 1, 2)).toString(), QStringLiteral("Film 020000"));
        QCOMPARE(model.data(model.index(0, 2)).toString(), QStringLiteral("Film 000001"));
        // Column 12 was never set by fill and reads as 0.
        QCOMPARE(model.data(model.index(0, 12)).toInt(), 0);
        QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));

        QCOMPARE(model.currentRow(), 0);
        // Moving to the last row takes the marker off row 0 and puts it on row Films - 1. That is
        // two header changes, hence the count of 2 below.
        QSignalSpy indicator(&model, &QAbstractItemModel::headerDataChanged);
        model.last();
        QCOMPARE(model.currentRow(), Films - 1);
        // The row header marks the current row only, and says so when it moves.
        QCOMPARE(model.headerData(Films - 1, Qt::Vertical).toString(), QStringLiteral("\u25B6"));
        QCOMPARE(model.headerData(0, Qt::Vertical).toString(), QString());
        QCOMPARE(indicator.count(), 2);
        QVERIFY(model.eof());
        // The model moves the shared statement itself: after last(), the statement's Titel field
        // holds the last film.
        QCOMPARE(table.statement.text(QStringLiteral("Titel")), QStringLiteral("Film 020000"));
        model.prior();
        QCOMPARE(model.currentRow(), Films - 2);
        // Rows count from 0 while titles count from 1, so row 12345 reads "Film 012346".
        model.setCurrentRow(12345);
        QCOMPARE(table.statement.text(QStringLiteral("Titel")), QStringLiteral("Film 012346"));
        model.first();
        QVERIFY(model.bof());
        model.next();
        // The first argument of the latest currentRowChanged is the row reached by next() from the
        // first row, which is 1.
        QCOMPARE(moved.last().first().toInt(), 1);

        // Every statement replaces the result set; closing empties the grids.
        table.films.searchSelect(SearchField::Titel, QStringLiteral("film 01999"), SortChoice::Descending);
        QCOMPARE(model.rowCount(), 10);
        QCOMPARE(model.data(model.index(0, 2)).toString(), QStringLiteral("Film 019999"));
        table.statement.close();
        QCOMPARE(model.rowCount(), 0);
        // Closing the database after the statement keeps the model at zero rows.
        table.database.close();
        QCOMPARE(model.rowCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestResultSetModel)
#include "test_result_set_model.moc"
