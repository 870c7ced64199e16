// The searches' case-folded substring test contains_folded(text, value)
// against the formulation it replaces, upper(text) LIKE '%' || upper(value) || '%',
// on a real database file: the same rows for awkward texts and patterns, for
// NULLs, for the pattern length limit; and the fold itself against Qt's
// QString::toUpper for every character.

#include "Database.h"
#include "Query.h"
#include "Transaction.h"
#include "UpperCaseFold.h"
#include "util/ProgramError.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <algorithm>
#include <memory>

namespace {

// A text with a zero character inside.
QString withZero(const char* utf8, int bytes)
{
    return QString::fromUtf8(utf8, bytes);
}

const QString Old = QStringLiteral("upper(t) LIKE '%' || upper(:value) || '%'");
const QString New = QStringLiteral("contains_folded(t, :value)");

// Stored texts, each named by its row number in the expectations below.
const QStringList Texts{
    QStringLiteral("Ärger im Paradies"),     // 1
    QStringLiteral("ÄRGER IM PARADIES 2"),   // 2
    QStringLiteral("ärger"),                 // 3
    QStringLiteral("Die Straße"),            // 4
    QStringLiteral("DIE STRASSE"),           // 5
    QStringLiteral("100% Wolf"),             // 6
    QStringLiteral("a_b"),                   // 7
    QStringLiteral("Größe über Öl"),         // 8
    QStringLiteral("ǅ ǆ Ǆ ﬃ ŉ"),             // 9 titlecase, ligature, ŉ -> ʼN
    QStringLiteral("𐐨𐐩 Deseret 😀"),         // 10 beyond the basic plane
    QString(QLatin1String("")),              // 11
    QStringLiteral("ıstanbul ſ"),            // 12 dotless i -> I, long s -> S
    QStringLiteral("Zeile\nzwei\r\ndrei"),   // 13
    withZero("vor\0nach", 8),          // 14 a zero byte ends the text for LIKE
    QStringLiteral("Ωmega łódź €"),          // 15
};

QList<int> rows(std::initializer_list<int> numbers)
{
    return QList<int>(numbers);
}

} // namespace

class TestFoldedSearch : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    std::unique_ptr<Database> db_;

    // The row numbers (1-based, in table order) for which the condition holds.
    QList<int> matching(const QString& condition, const QVariant& value)
    {
        Query query(*db_);
        query.setSql(QStringLiteral("SELECT rowid FROM texts WHERE %1 ORDER BY rowid;").arg(condition));
        query.bindValue(QStringLiteral("value"), value);
        query.open();
        QList<int> found;
        for (; !query.eof(); query.next())
            found << int(query.integer(0));
        return found;
    }

    void fill(const QStringList& texts)
    {
        Query query(*db_);
        Transaction transaction(*db_);
        db_->executeScript(QStringLiteral("DELETE FROM texts;"));
        query.setSql(QStringLiteral("INSERT INTO texts (rowid, t) VALUES (:n, :t);"));
        for (qsizetype i = 0; i < texts.size(); ++i) {
            query.bindValue(QStringLiteral("n"), i + 1);
            query.bindValue(QStringLiteral("t"), texts.at(i));
            query.execute();
        }
        transaction.commit();
    }

private slots:
    void init()
    {
        db_ = std::make_unique<Database>(dir_.filePath(QStringLiteral("texts.db")), QStringLiteral("texts"),
                                         Database::OpenMode::CreateIfMissing);
        db_->open();
        db_->executeScript(QStringLiteral("CREATE TABLE IF NOT EXISTS texts (t TEXT);"));
        fill(Texts);
    }
    void cleanup() { db_.reset(); }

    void sameRowsAsUpperLike_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("umlaut either case") << "ärger" << rows({1, 2, 3});
        QTest::newRow("upper umlaut") << "ÄRGER IM" << rows({1, 2});
        QTest::newRow("mixed case ascii") << "pArAdIeS" << rows({1, 2});
        QTest::newRow("sharp s as SS") << "straße" << rows({4, 5});
        QTest::newRow("SS finds sharp s") << "STRASSE" << rows({4, 5});
        QTest::newRow("half a sharp s") << "aS" << rows({4, 5});
        QTest::newRow("percent wildcard") << "ärger%2" << rows({2});
        QTest::newRow("percent alone") << "%" << rows({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
        QTest::newRow("percent typed in text") << "100%w" << rows({6});
        QTest::newRow("underscore one character") << "a_b" << rows({7, 12});
        QTest::newRow("underscore over an umlaut") << "gr_ße" << rows({8});
        QTest::newRow("underscore over a non-BMP character") << "𐐀_ d" << rows({10});
        QTest::newRow("underscores at both ends") << "_ü_" << rows({8});
        QTest::newRow("only underscores") << "________________" << rows({1, 2, 13});
        QTest::newRow("empty pattern") << "" << rows({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
        QTest::newRow("titlecase and ligature") << "ǆ ǅ ǄǄ" << QList<int>{};
        QTest::newRow("dz letters fold alike") << "ǅ ǆ ǅ" << rows({9});
        QTest::newRow("ligature as three letters") << "ffi" << rows({9});
        QTest::newRow("n with apostrophe") << "ʼn" << rows({9});
        QTest::newRow("deseret either case") << "𐐀𐐁" << rows({10});
        QTest::newRow("emoji") << "😀" << rows({10});
        QTest::newRow("dotless i") << "ISTANBUL S" << rows({12});
        QTest::newRow("line breaks") << "e\nZ" << rows({13});
        QTest::newRow("text ends at its zero byte") << "nach" << QList<int>{};
        QTest::newRow("value ends at its zero byte") << withZero("vor\0egal", 8) << rows({14});
        QTest::newRow("value cut at zero byte ends the text") << withZero("ZEILE\0x", 7) << QList<int>{};
        QTest::newRow("greek and polish") << "ΩMEGA ŁÓDŹ €" << rows({15});
        QTest::newRow("no match") << "xyz" << QList<int>{};
    }

    void sameRowsAsUpperLike()
    {
        QFETCH(QString, value);
        QFETCH(QList<int>, expected);
        QCOMPARE(matching(Old, value), expected);
        QCOMPARE(matching(New, value), expected);
    }

    // Random texts and patterns over the characters where folding and
    // wildcards are hard, compared row for row with the old formulation.
    void agreesWithUpperLikeOnRandomTexts()
    {
        const QStringList pieces{
            "a", "A", "s", "S", "ß", "ẞ", "ä", "Ä", "ı", "i", "I", "ﬃ", "ffi", "ŉ", "N", "ǅ", "ǆ", "𐐨", "𐐀",
            "😀", "%", "_", " ", "ΐ", "Ϊ́", "\n", "é", "É", "€"};
        QRandomGenerator random(4711);
        auto text = [&](int most) {
            QString t;
            for (int n = int(random.bounded(most + 1)); n > 0; --n)
                t += pieces.at(random.bounded(int(pieces.size())));
            return t;
        };
        QStringList texts;
        for (int i = 0; i < 300; ++i)
            texts << text(12);
        fill(texts);
        for (int i = 0; i < 300; ++i) {
            const QString value = text(4);
            QCOMPARE(matching(New, value), matching(Old, value));
        }
    }

    // Stored bytes that are no valid UTF-8 (an older program, a damaged
    // file) and zero bytes inside texts, against random patterns.
    void agreesWithUpperLikeOnMalformedBytes()
    {
        const QByteArray alphabet("\x00aAsS%_\xC3\x9F\xA4\xE2\x82\xAC\xFF\x80\xF0\x90", 18);
        QRandomGenerator random(815);
        Query insert(*db_);
        Transaction transaction(*db_);
        db_->executeScript(QStringLiteral("DELETE FROM texts;"));
        insert.setSql(QStringLiteral("INSERT INTO texts (t) VALUES (CAST(:bytes AS TEXT));"));
        for (int i = 0; i < 300; ++i) {
            QByteArray bytes;
            for (int n = int(random.bounded(14)); n > 0; --n)
                bytes += alphabet.at(random.bounded(int(alphabet.size())));
            insert.bindValue(QStringLiteral("bytes"), bytes);
            insert.execute();
        }
        transaction.commit();
        const QStringList pieces{"a", "S", "ß", "ä", "%", "_", "\uFFFD", "€", QString(QChar(0))};
        for (int i = 0; i < 200; ++i) {
            QString value;
            for (int n = int(random.bounded(4)); n >= 0; --n)
                value += pieces.at(random.bounded(int(pieces.size())));
            QCOMPARE(matching(New, value), matching(Old, value));
        }
    }

    void nullsAreNull_data()
    {
        QTest::addColumn<QString>("arguments");
        QTest::newRow("null text") << "NULL, 'a'";
        QTest::newRow("null value") << "'a', NULL";
        QTest::newRow("both null") << "NULL, NULL";
    }

    void nullsAreNull()
    {
        QFETCH(QString, arguments);
        Query query(*db_);
        query.setSql(QStringLiteral("SELECT contains_folded(%1) IS NULL;").arg(arguments));
        query.open();
        QCOMPARE(query.integer(0), 1);
    }

    // LIKE refuses patterns beyond the connection's limit; so does the new test.
    // The limit counts the folded pattern with its two "%": exactly at the
    // limit passes, and a letter whose upper case is longer (ΐ, two bytes,
    // folds to six) counts with its folded length.
    void overlongPatternFailsAlike()
    {
        sqlite3_limit(db_->connection(), SQLITE_LIMIT_LIKE_PATTERN_LENGTH, 10);
        const struct {
            QString value;
            bool accepted;
        } cases[] = {{QStringLiteral("1234567"), true},
                     {QStringLiteral("12345678"), true},
                     {QStringLiteral("123456789"), false},
                     {QStringLiteral("ΐ12"), true},
                     {QStringLiteral("ΐΐ"), false}};
        for (const QString& condition : {Old, New}) {
            for (const auto& [value, accepted] : cases) {
                const QString name = condition + QStringLiteral(" with ") + value;
                try {
                    QCOMPARE(matching(condition, value), QList<int>{});
                    QVERIFY2(accepted, qPrintable(name + QStringLiteral(" accepted an overlong pattern")));
                } catch (const ProgramError& error) {
                    QVERIFY2(!accepted, qPrintable(name + QStringLiteral(": ") + error.message()));
                    QVERIFY2(error.message().contains(QStringLiteral("LIKE or GLOB pattern too complex")),
                             qPrintable(error.message()));
                }
            }
        }
    }

    // The fold used by upper() and by the search gives Qt's upper case for
    // every character: alone, between letters, and inside a run of ASCII long
    // enough to be folded eight bytes at a time. The search compares folded
    // texts byte for byte, which is LIKE's case-blind comparison only if no
    // lower-case ASCII letter is left.
    void foldAgreesWithQtForEveryCharacter()
    {
        QByteArray buffer;
        const QString ascii = QStringLiteral("abcdefghijklmnopqrstuvwxyz@[`{ 09");
        for (char32_t c = 1; c <= 0x10FFFF; ++c) {
            if (c >= 0xD800 && c < 0xE000)
                continue;
            const QString character = QString::fromUcs4(&c, 1);
            for (const QString& text : {character, QStringLiteral("aß") + character + u'z', ascii + character + ascii}) {
                const QByteArray utf8 = text.toUtf8();
                const QByteArrayView folded =
                    foldUpperCase(reinterpret_cast<const unsigned char*>(utf8.constData()), utf8.size(), buffer);
                const bool lowerLeft = std::any_of(folded.begin(), folded.end(), [](char b) { return b >= 'a' && b <= 'z'; });
                if (folded != text.toUpper().toUtf8() || lowerLeft)
                    QFAIL(qPrintable(QStringLiteral("U+%1").arg(quint32(c), 4, 16, QLatin1Char('0'))));
            }
        }
    }

    void foldTakesMalformedBytesAsQtDoes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("lone continuation") << QByteArray("a\x80z");
        QTest::newRow("cut two-byte") << QByteArray("a\xC3");
        QTest::newRow("overlong") << QByteArray("\xC0\xAF\xE0\x80\xAF");
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80ä");
        QTest::newRow("beyond U+10FFFF") << QByteArray("\xF4\x90\x80\x80ß");
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF" "abc");
        QTest::newRow("noncharacter") << QByteArray("\xEF\xBF\xBE" "ä");
        QTest::newRow("zero byte") << QByteArray("ä\0ß", 5);
    }

    void foldTakesMalformedBytesAsQtDoes()
    {
        QFETCH(QByteArray, bytes);
        QByteArray buffer;
        const QByteArrayView folded =
            foldUpperCase(reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size(), buffer);
        QCOMPARE(folded.toByteArray(), QString::fromUtf8(bytes).toUpper().toUtf8());
    }
};

QTEST_GUILESS_MAIN(TestFoldedSearch)
#include "test_folded_search.moc"
