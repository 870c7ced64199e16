// The SQL dump loads into a real MySQL-dialect server: the dump of a table
// with awkward texts is imported by the mariadb client and every value of
// every column comes back as the table holds it; a collection larger than the
// server's default packet loads whole; the dump of an empty table loads as an
// empty table.

#include "exports/ExportWorld.h"
#include "MariaDbServer.h"

#include "exports/SqlDumpExport.h"

#include <QCryptographicHash>

namespace {

// NULL on both sides of the comparison (an empty text is no NULL).
const QString Null = QStringLiteral("<NULL>");

// A column counts as numeric when its declared type contains "INT". at() checks the index against
// the schema's columns.
bool isNumber(qsizetype column)
{
    return QLatin1String(MoviesSchema::Columns.at(std::size_t(column)).type).contains(QLatin1String("INT"));
}

QString columnName(qsizetype column)
{
    return QLatin1String(MoviesSchema::Columns.at(std::size_t(column)).name);
}

// The fourteen columns read back as UTF-8 in hex (texts) or as numbers, so
// that line breaks and blanks inside values survive the client's output.
QString selectAll()
{
    // Numeric columns are selected as they are. Text columns become HEX(CONVERT(`x` USING
    // utf8mb4)), so "ö" comes back as C3B6 and no tab or line break can appear inside a value.
    QStringList columns;
    for (qsizetype column = 0; column < qsizetype(MoviesSchema::Columns.size()); ++column) {
        const QString name = QLatin1Char('`') + columnName(column) + QLatin1Char('`');
        columns << (isNumber(column) ? name : QStringLiteral("HEX(CONVERT(%1 USING utf8mb4))").arg(name));
    }
    // These database and table names must match the ones the dump creates.
    return QStringLiteral("SELECT %1 FROM `Skarnel-Manager v3.0`.`meine Filmsammlung`;")
        .arg(columns.join(QStringLiteral(", ")));
}

// One list per row of the server's answer, each value decoded.
QList<QStringList> decodeRows(const QByteArray& output)
{
    QList<QStringList> rows;
    // Batch output has one line per row with tab-separated values. Empty lines, such as after the
    // final newline, are skipped.
    for (const QByteArray& line : output.split('\n')) {
        if (line.isEmpty())
            continue;
        QStringList values;
        const QList<QByteArray> fields = line.split('\t');
        for (qsizetype column = 0; column < fields.size(); ++column) {
            const QByteArray& field = fields.at(column);
            // HEX of NULL is NULL, which batch output prints as the word NULL. An empty text gives
            // an empty hex string and decodes to "", which stays distinct from Null.
            if (field == "NULL")
                values << Null;
            else
                values << (isNumber(column) ? QString::fromLatin1(field) : QString::fromUtf8(QByteArray::fromHex(field)));
        }
        rows << values;
    }
    return rows;
}

// The table's rows in their stored order, as text.
QList<QStringList> tableRows(ExportWorld& world)
{
    // Rows are read in rowid order, the order in which they were inserted.
    Query all(world.database);
    all.setSql(QStringLiteral("select * from movies order by rowid;"));
    all.open();
    QList<QStringList> rows;
    for (int row = 0; row < all.recordCount(); ++row) {
        QStringList values;
        for (int column = 0; column < all.fieldCount(); ++column) {
            const QVariant value = all.valueAt(row, column);
            // Numbers become decimal text, matching what the server prints for numeric columns.
            values << (value.isNull() ? Null : value.toString());
        }
        rows << values;
    }
    return rows;
}

} // namespace

class TestDumpImport : public QObject {
    Q_OBJECT

    MariaDbServer server_;

    QString exportDump(ExportWorld& world)
    {
        // Writes the dump and returns the path of SQL-DUMP/movies.sql in the test's folder.
        SqlDumpExport(world.context, world.ABSQuery1).ExportSqlDump();
        return world.seams.path(QStringLiteral("SQL-DUMP/movies.sql"));
    }

    void importDump(const QString& dump)
    {
        // The database is dropped first, so each test imports into a fresh one. IF EXISTS lets the
        // first run pass.
        const MariaDbServer::Answer dropped =
            server_.client({QStringLiteral("-e"), QStringLiteral("DROP DATABASE IF EXISTS `Skarnel-Manager v3.0`;")});
        QVERIFY2(dropped.ok, qPrintable(dropped.errors));
        const MariaDbServer::Answer imported =
            server_.client({QStringLiteral("--default-character-set=latin1")}, dump);
        QVERIFY2(imported.ok, qPrintable(imported.errors));
        // Besides a zero exit, the client must also print nothing on standard error, so warnings
        // fail the test too.
        QCOMPARE(imported.errors, QString());
    }

    QList<QStringList> serverRows()
    {
        const MariaDbServer::Answer answer = server_.client(
            {QStringLiteral("--default-character-set=utf8mb4"), QStringLiteral("--batch"),
             QStringLiteral("--skip-column-names"), QStringLiteral("-e"), selectAll()});
        // On failure, the errors are printed and the empty output decodes to no rows, so the size
        // comparison fails.
        if (!answer.ok)
            qWarning() << answer.errors;
        return decodeRows(answer.output);
    }

private slots:
    void initTestCase()
    {
        // Skips the whole test class when no server is installed. Otherwise, start's failure text
        // becomes the failure message.
        if (MariaDbServer::serverProgram().isEmpty())
            QSKIP("mariadbd is not installed (Debian package mariadb-server)");
        const QString failure = server_.start();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    void cleanupTestCase() { server_.stop(); }

    void everyValueComesBackAsStored()
    {
        ExportWorld world;
        world.add(QStringLiteral("Alien"));
        world.add(QStringLiteral("Der Pate"), QStringLiteral("Brando, Pacino"), 1972);
        // The texts hold quotes, backslashes including a trailing one, statement-like text,
        // non-ASCII letters, mixed line ends, outer blanks, and the LIKE wildcards % and _.
        const QStringList awkward{
            QStringLiteral("O'Brien's \"Film\""),
            QStringLiteral("C:\\Filme\\neu\\"),
            QStringLiteral("\\'; DROP DATABASE x; --"),
            QStringLiteral("Rock´n´Roll"),
            QStringLiteral("Schöne Grüße aus Köln, ÄÖÜ ß"),
            QStringLiteral("5 € – „Anführung“"),
            QStringLiteral("Zeile eins\n\rZeile zwei\r\nZeile drei\nvier\rfünf\r\n"),
            QStringLiteral("  Blanks vorne und hinten  "),
            QStringLiteral("100% _Wildcards_"),
        };
        for (int i = 0; i < awkward.size(); ++i) {
            const QString text = awkward.at(i);
            // Fourteen values in column order. Each awkward text fills the title, cut to 48
            // characters, and five more text columns; the numbers vary per row, for example 1990 +
            // i.
            world.addRow({QStringLiteral(" 010-%1").arg(i), QStringLiteral("03.04.2025"), text.left(48),
                          QStringLiteral(" Other "), 1990 + i, QStringLiteral(" 02:03:04"), 12, text, text, text,
                          text, text, i % 10 + 1, 10 - i % 10});
        }
        // Empty texts, and NULL wherever the table allows it.
        world.addRow({QVariant(), QStringLiteral("05.06.2026"), QString(QLatin1String("")), QVariant(), QVariant(),
                      QStringLiteral(" 00:00:00"), QVariant(), QVariant(), QVariant(), QString(QLatin1String("")),
                      QString(QLatin1String("")), QString(QLatin1String("")), 0, 0});

        importDump(exportDump(world));
        const QList<QStringList> expected = tableRows(world);
        // Two plain films, nine awkward rows and one row of empty values make twelve.
        QCOMPARE(expected.size(), 2 + awkward.size() + 1);
        const QList<QStringList> loaded = serverRows();
        QCOMPARE(loaded.size(), expected.size());
        for (qsizetype row = 0; row < expected.size(); ++row) {
            for (qsizetype column = 0; column < expected.at(row).size(); ++column) {
                // The failure message names the row and the column.
                const QString where = QStringLiteral("row %1, %2").arg(row).arg(columnName(column));
                QVERIFY2(loaded.at(row).at(column) == expected.at(row).at(column),
                         qPrintable(where + QStringLiteral(": '%1' != '%2'").arg(loaded.at(row).at(column), expected.at(row).at(column))));
            }
        }
    }

    void manyFilmsLoadInOneStatement()
    {
        ExportWorld world;
        world.addMany(5000);
        importDump(exportDump(world));
        const MariaDbServer::Answer count = server_.client(
            {QStringLiteral("--batch"), QStringLiteral("--skip-column-names"), QStringLiteral("-e"),
             QStringLiteral("SELECT COUNT(*), MIN(`Titel`), MAX(`Titel`) FROM `Skarnel-Manager v3.0`.`meine Filmsammlung`;")});
        QVERIFY2(count.ok, qPrintable(count.errors));
        // trimmed() drops the final newline. The bounds show that all 5000 numbered titles
        // arrived.
        QCOMPARE(count.output.trimmed(), QByteArray("5000\tFilm 00001\tFilm 05000"));
    }

    // A collection larger than the server's packet limit, left at its
    // default, loads in several statements: every film arrives whole.
    void collectionBeyondThePacketLimitLoadsInSeveralStatements()
    {
        const MariaDbServer::Answer packet = server_.client(
            {QStringLiteral("--batch"), QStringLiteral("--skip-column-names"), QStringLiteral("-e"),
             QStringLiteral("SELECT @@max_allowed_packet;")});
        QVERIFY2(packet.ok, qPrintable(packet.errors));
        // The server's packet limit, in bytes.
        const qint64 packetBytes = packet.output.trimmed().toLongLong();
        QVERIFY(packetBytes > 0);

        // Films with plots of 4,000 characters, together more than a packet holds.
        const int films = int(packetBytes / 4000) + 200;
        ExportWorld world;
        QStringList expected;
        world.database.beginTransaction();
        for (int film = 1; film <= films; ++film) {
            const QString id = QStringLiteral(" 007-%1").arg(film, 5, 10, QLatin1Char('0'));
            // The plot begins with quotes, umlauts and a backslash, then leftJustified pads it
            // with 'x' to exactly 4000 characters.
            const QString plot = QStringLiteral("Plot %1: O'Brien sagt \"Grüße\" \\ ").arg(film).leftJustified(4000, u'x');
            world.addRow({id, QStringLiteral("01.02.2024"), QStringLiteral("Film %1").arg(film, 5, 10, QLatin1Char('0')),
                          QStringLiteral(" Horror "), 1980 + film % 40, QStringLiteral(" 01:30:00"), 16,
                          QStringLiteral(" Scott "), QStringLiteral(" Weaver, Hurt "), plot, QStringLiteral(" DVDM01"),
                          QStringLiteral(" DVD "), 7, 5});
            // Each expected line is ID, tab, length, tab, and the MD5 of the Latin-1 bytes in
            // lower-case hex, the same shape as a batch line of the select below. Zero-padded IDs
            // make ORDER BY `ID` follow the film number.
            expected << id + u'\t' + QString::number(plot.size()) + u'\t' +
                            QString::fromLatin1(QCryptographicHash::hash(plot.toLatin1(), QCryptographicHash::Md5).toHex());
        }
        world.database.commit();

        const QString dump = exportDump(world);
        QFile file(dump);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        // The dump itself must exceed the packet limit and hold more than one INSERT, so the
        // import really is split into several statements.
        QVERIFY(text.size() > packetBytes);
        QVERIFY(text.count("INSERT INTO") > 1);
        importDump(dump);

        const MariaDbServer::Answer loaded = server_.client(
            {QStringLiteral("--batch"), QStringLiteral("--skip-column-names"), QStringLiteral("-e"),
             QStringLiteral("SELECT `ID`, CHAR_LENGTH(`Plot`), MD5(`Plot`) FROM `Skarnel-Manager v3.0`.`meine Filmsammlung` "
                            "ORDER BY `ID`;")});
        QVERIFY2(loaded.ok, qPrintable(loaded.errors));
        // SkipEmptyParts drops the empty piece after the final newline.
        const QStringList rows = QString::fromLatin1(loaded.output).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(rows.size(), films);
        QCOMPARE(rows, expected);
    }

    void emptyTableLoadsAsAnEmptyTable()
    {
        ExportWorld world;
        // A dump of a world with no rows.
        importDump(exportDump(world));
        const MariaDbServer::Answer count = server_.client(
            {QStringLiteral("--batch"), QStringLiteral("--skip-column-names"), QStringLiteral("-e"),
             QStringLiteral("SELECT COUNT(*) FROM `Skarnel-Manager v3.0`.`meine Filmsammlung`;")});
        QVERIFY2(count.ok, qPrintable(count.errors));
        QCOMPARE(count.output.trimmed(), QByteArray("0"));
    }
};

QTEST_GUILESS_MAIN(TestDumpImport)
#include "test_dump_import.moc"
