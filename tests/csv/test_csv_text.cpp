// The CSV text itself: quoting on the way out, the reader's records, line
// numbers and separators, and how the bytes of a file are taken as text.

#include "csv/CsvFileText.h"
#include "csv/CsvReader.h"
#include "csv/CsvRefusal.h"
#include "csv/CsvWriter.h"
#include "util/Windows1252.h"

#include <QtTest>

using Records = QList<QStringList>;
// Registers the enum with Qt's meta-type system, which QTest::addColumn<CsvFileText::Encoding> and
// QFETCH need in order to carry it as a column of the decoding rows.
Q_DECLARE_METATYPE(CsvFileText::Encoding)

namespace {

// Drops each record's line number and keeps only its fields, in reading order, so a whole read
// compares with a Records literal while the line numbers are checked on their own.
Records fieldsOf(const QList<CsvRecord>& records)
{
    Records all;
    for (const CsvRecord& record : records)
        all << record.fields;
    return all;
}

} // namespace

class TestCsvText : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a cell value with the text CsvWriter::field must give. A field is wrapped in
    // double quotes when it holds a comma, a double quote, CR or LF. A semicolon leaves it bare,
    // since the writer separates with commas, and an empty value stays empty rather than becoming
    // two quotes.
    void writesFieldsAsRfc4180_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("field");
        QTest::newRow("plain") << "Alien" << "Alien";
        QTest::newRow("comma") << "Weaver, Hurt" << "\"Weaver, Hurt\"";
        // Doubling plus wrapping: each of the two inner quotes is written twice, and the whole
        // field is then enclosed.
        QTest::newRow("double quote doubled") << "Der \"Pate\"" << "\"Der \"\"Pate\"\"\"";
        QTest::newRow("line feed") << "eins\nzwei" << "\"eins\nzwei\"";
        QTest::newRow("carriage return") << "eins\r\nzwei" << "\"eins\r\nzwei\"";
        QTest::newRow("semicolon needs nothing") << "a;b" << "a;b";
        QTest::newRow("empty") << "" << "";
    }

    void writesFieldsAsRfc4180()
    {
        QFETCH(QString, value);
        QFETCH(QString, field);
        QCOMPARE(CsvWriter::field(value), field);
    }

    // A cell starting with =, +, -, @ or a tab gets an apostrophe in front, while the same
    // characters further in, as in a=b, change nothing. Every row is also checked backwards, so a
    // value already starting with an apostrophe before ordinary text, like 'Allo, must be left
    // alone both by the guard and by its removal.
    void guardsFormulasAndTakesTheGuardOffAgain_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("written");
        QTest::newRow("hyperlink") << "=HYPERLINK(\"http://x\",\"klick\")" << "'=HYPERLINK(\"http://x\",\"klick\")";
        QTest::newRow("plus") << "+49 30" << "'+49 30";
        QTest::newRow("minus") << "-Intro-" << "'-Intro-";
        QTest::newRow("at") << "@SUM(A1)" << "'@SUM(A1)";
        QTest::newRow("tab") << "\tx" << "'\tx";
        QTest::newRow("equals inside is harmless") << "a=b" << "a=b";
        QTest::newRow("apostrophe before text stays") << "'Allo" << "'Allo";
    }

    // Both directions on each row: the guard is only useful if withoutFormulaGuard gives back
    // exactly the original value.
    void guardsFormulasAndTakesTheGuardOffAgain()
    {
        QFETCH(QString, value);
        QFETCH(QString, written);
        QCOMPARE(CsvWriter::guardFormula(value), written);
        QCOMPARE(CsvWriter::withoutFormulaGuard(written), value);
    }

    // Fields are quoted one by one as field() does, joined by commas and ended with CR LF. The
    // empty last field leaves a comma right before the break, and the non-ASCII letters come out
    // as UTF-8 byte pairs with no byte order mark.
    void writesRecordsWithCrLfInUtf8()
    {
        QByteArray out;
        CsvWriter::appendRecord(out, {QStringLiteral("Größe"), QStringLiteral("a,b"), QString()});
        QCOMPARE(out, QByteArray("Gr\xc3\xb6\xc3\x9f" "e,\"a,b\",\r\n"));
    }

    // Each row gives the text, the records expected and the line on which each record starts.
    // Every break counts as a line, CR LF as one and a lone CR as one, including breaks inside
    // quoted fields and blank lines, which yield no record.
    void readsRecords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Records>("records");
        QTest::addColumn<QList<int>>("lines");
        QTest::newRow("CR LF") << "a,b\r\nc,d\r\n" << Records{{"a", "b"}, {"c", "d"}} << QList<int>{1, 2};
        QTest::newRow("LF, no break at the end") << "a,b\nc,d" << Records{{"a", "b"}, {"c", "d"}} << QList<int>{1, 2};
        QTest::newRow("lone CR") << "a\rb" << Records{{"a"}, {"b"}} << QList<int>{1, 2};
        QTest::newRow("quoted separator and quotes")
            << "\"a,b\",\"x \"\"y\"\"\"\n" << Records{{"a,b", "x \"y\""}} << QList<int>{1};
        QTest::newRow("line breaks inside count as lines")
            << "t\n\"eins\r\nzwei\ndrei\",x\nnext\n" << Records{{"t"}, {"eins\r\nzwei\ndrei", "x"}, {"next"}}
            << QList<int>{1, 2, 5};
        QTest::newRow("blank lines are left out") << "a\n\n\r\nb\n" << Records{{"a"}, {"b"}} << QList<int>{1, 4};
        QTest::newRow("empty fields") << ",,\n" << Records{{"", "", ""}} << QList<int>{1};
        QTest::newRow("separator at the very end") << "a," << Records{{"a", ""}} << QList<int>{1};
        QTest::newRow("quote inside an unquoted field stays") << "12\" Vinyl,x" << Records{{"12\" Vinyl", "x"}}
                                                              << QList<int>{1};
        // Once a quoted part is closed, the characters up to the next separator are appended
        // unquoted, giving abcd.
        QTest::newRow("text after the closing quote belongs to the field")
            << "\"ab\"cd,e" << Records{{"abcd", "e"}} << QList<int>{1};
        QTest::newRow("characters beyond ASCII, quoted and not")
            << "\"Größe, €\",Ärger 😀\r\n\"Ω\"\"x\"\"\",ß" << Records{{"Größe, €", "Ärger 😀"}, {"Ω\"x\"", "ß"}}
            << QList<int>{1, 2};
    }

    void readsRecords()
    {
        QFETCH(QString, text);
        QFETCH(Records, records);
        QFETCH(QList<int>, lines);
        const QList<CsvRecord> read = CsvReader::read(text, u',', true);
        QCOMPARE(fieldsOf(read), records);
        QList<int> readLines;
        for (const CsvRecord& record : read)
            readLines << record.line;
        QCOMPARE(readLines, lines);

        // The same list as UTF-8 bytes, each field decoded once cut out.
        const QByteArray utf8 = text.toUtf8();
        QList<CsvRecord> fromBytes;
        // forEachRecord splits the raw bytes, hands each field's bytes to the first lambda to
        // become text and passes each finished record to the second by rvalue. Cutting bytes
        // before decoding holds up on the rows beyond ASCII because in UTF-8 no byte of a
        // multi-byte character equals a comma, a double quote, CR or LF.
        CsvReader::forEachRecord(
            utf8, u',', true, [](QByteArrayView field) { return QString::fromUtf8(field); },
            [&fromBytes](CsvRecord&& record) { fromBytes << std::move(record); });
        QCOMPARE(fieldsOf(fromBytes), records);
        QList<int> bytesLines;
        for (const CsvRecord& record : fromBytes)
            bytesLines << record.line;
        QCOMPARE(bytesLines, lines);
    }

    void refusesAQuoteThatIsNeverClosed()
    {
        try {
            CsvReader::read(QStringLiteral("Titel\nAlien\n\"Der Pate,1972\nHeat\n"), u',', false);
            QFAIL("read");
        } catch (const CsvRefusal& refusal) {
            QVERIFY2(refusal.message().contains(QStringLiteral("line 3")), qPrintable(refusal.message()));
        }
    }

    // In the quoted row, the text outside quotes holds two commas and one semicolon, while the
    // quotes hide three more semicolons. Counting those would give four semicolons against two
    // commas, so the comma wins only because quoted text is skipped. With no separator at all, as
    // in one column, a comma is assumed.
    void detectsTheSeparator_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QChar>("separator");
        QTest::newRow("comma") << "Title,Year,Genre\nA;B,1,x" << QChar(u',');
        QTest::newRow("semicolon as German spreadsheets write") << "Titel;Jahr;Genre\nA,B;1;x" << QChar(u';');
        QTest::newRow("tab") << "Title\tYear\n" << QChar(u'\t');
        QTest::newRow("quoted separators do not count") << "\"a;b;c\",\"d;e\",f;g\n" << QChar(u',');
        QTest::newRow("one column") << "Title\nAlien" << QChar(u',');
    }

    void detectsTheSeparator()
    {
        QFETCH(QString, text);
        QFETCH(QChar, separator);
        QCOMPARE(CsvReader::detectSeparator(text), separator);
    }

    void decodesWhatSpreadsheetsWrite_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<CsvFileText::Encoding>("encoding");
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xef\xbb\xbfK\xc3\xb6nig") << "König" << CsvFileText::Encoding::Utf8;
        QTest::newRow("UTF-8 without BOM") << QByteArray("K\xc3\xb6nig") << "König" << CsvFileText::Encoding::Utf8;
        // The en dash and the euro sign exist in Windows-1252 but not in Latin-1, so this row
        // passes only if the bytes are read with the Windows-1252 table.
        QTest::newRow("Windows-1252") << Windows1252::encode(QStringLiteral("Rückkehr – Größe €"))
                                      << "Rückkehr – Größe €" << CsvFileText::Encoding::Windows1252;
        // Builds UTF-16 little-endian by hand: a byte order mark, then for each character its low
        // byte followed by its high byte.
        QByteArray utf16("\xff\xfe");
        for (const QChar c : QStringLiteral("Titel\tJahr"))
            utf16 += char(c.unicode() & 0xff), utf16 += char(c.unicode() >> 8);
        QTest::newRow("UTF-16 of \"Unicode text\"") << utf16 << "Titel\tJahr" << CsvFileText::Encoding::Utf16;
    }

    void decodesWhatSpreadsheetsWrite()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(CsvFileText::Encoding, encoding);
        const CsvFileText::Decoded decoded = CsvFileText::decode(bytes, true);
        QCOMPARE(decoded.text, text);
        QCOMPARE(decoded.encoding, encoding);
    }

    void refusesWhatIsNoText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << QByteArray() << "The file is empty.";
        // A byte order mark followed only by a blank and empty lines counts as empty, like no
        // bytes at all.
        QTest::newRow("only a BOM and blanks") << QByteArray("\xef\xbb\xbf \r\n\r\n") << "The file is empty.";
        // The length is given because the literal contains zero bytes; without it the QByteArray
        // would end at the first one. The next row needs its length for the same reason.
        QTest::newRow("xlsx") << QByteArray("PK\x03\x04\x14\x00\x06\x00", 8) << "workbook";
        QTest::newRow("picture") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << "not a text file";
        // 4000 letters with byte 2 at every fiftieth position, 0, 50 and on to 3950, which makes
        // 80 control characters in otherwise plain text.
        QByteArray controls(4000, 'a');
        for (int i = 0; i < controls.size(); i += 50)
            controls[i] = '\x02';
        QTest::newRow("control characters") << controls << "not a text file";
    }

    void refusesWhatIsNoText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        try {
            CsvFileText::decode(bytes, false);
            QFAIL("decoded");
        } catch (const CsvRefusal& refusal) {
            QVERIFY2(refusal.message().contains(message), qPrintable(refusal.message()));
        }
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestCsvText)
#include "test_csv_text.moc"
