/*
 * Checks the reader that loads an XML answer from a file or from bytes and then queries it. It
 * reads texts by a slash-separated path below the document element, lists child elements in
 * document order, and can clean texts into single lines. Unreadable, unresolvable or too deeply
 * nested input is refused with a ProgramError that names the file. Each file is written into a
 * temporary directory owned by the test object before it is read.
 */
#include "answers/XmlAnswer.h"
#include "util/ProgramError.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// The document element has an arbitrary name, "leer" is empty, and the cast mixes element names,
// loose text and a person without a name.
const QByteArray Answer = R"(<?xml version="1.0" encoding="utf-8"?>
<anyname>
  <status><rcode>0</rcode></status>
  <resultat>
    <bewertung><note>7.43</note></bewertung>
    <genre><titel>Drama</titel><titel>Komödie</titel></genre>
    <leer></leer>
    <besetzung>
      <person><name>A</name></person>
      <darsteller><name>B</name></darsteller>
      text between
      <person><rolle>ohne Namen</rolle></person>
    </besetzung>
  </resultat>
</anyname>)";

// `depth` elements, each inside the one before; the innermost holds a text.
QByteArray nested(int depth, const QByteArray& end = {})
{
    // Each level adds "<e></e>", 7 bytes, plus room for the header and the text.
    QByteArray xml = "<?xml version=\"1.0\"?>";
    xml.reserve(depth * 7 + 64);
    for (int i = 0; i < depth; ++i)
        xml += "<e>";
    xml += "deep";
    // A null `end`, the default {}, closes every level. A non-null one, even "", replaces all
    // closing tags, so `nested(n, "")` leaves the document unclosed.
    if (!end.isNull())
        return xml + end;
    for (int i = 0; i < depth; ++i)
        xml += "</e>";
    return xml;
}

QStringList childNames(const QList<XmlElement>& children)
{
    QStringList names;
    for (const XmlElement& child : children)
        names << child.name() + QLatin1Char(':') + child.text(QStringLiteral("name"));
    return names;
}

} // namespace

class TestXmlAnswer : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // Writes `content` under `name` in the temporary directory and returns the path, so each test
    // reads a real file.
    QString write(const QString& name, const QByteArray& content)
    {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
        return file.fileName();
    }

private slots:
    void textAtPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        QTest::newRow("nested") << "resultat/bewertung/note"
                                << "7.43";
        // Paths start below the document element, so its name never appears in them.
        QTest::newRow("from the document element, whatever its name") << "status/rcode"
                                                                      << "0";
        QTest::newRow("first of several") << "resultat/genre/titel"
                                          << "Drama";
        QTest::newRow("empty element") << "resultat/leer"
                                       << "";
        QTest::newRow("missing element") << "resultat/imdbid"
                                         << "";
        // A path through a missing element gives an empty text rather than an error.
        QTest::newRow("below a missing element") << "resultat/regie/person/name"
                                                 << "";
    }

    void textAtPath()
    {
        QFETCH(QString, path);
        QFETCH(QString, text);
        const XmlAnswer answer = XmlAnswer::fromFile(write(QStringLiteral("answer.xml"), Answer));
        QCOMPARE(answer.text(path), text);
    }

    void childrenInDocumentOrder()
    {
        const XmlAnswer answer = XmlAnswer::fromBytes(Answer, QStringLiteral("answer"));
        QCOMPARE(childNames(answer.children(QStringLiteral("resultat/besetzung"))),
                 (QStringList{"person:A", "darsteller:B", "person:"}));
        // bewertung, genre, leer and besetzung make four.
        QCOMPARE(answer.children(QStringLiteral("resultat")).size(), 4);
        QVERIFY(answer.children(QStringLiteral("resultat/fehlt")).isEmpty());
        // An empty element has no children, just as a missing one has none.
        QVERIFY(answer.children(QStringLiteral("resultat/leer")).isEmpty());
    }

    void unreadableAnswersFailNamingTheFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("errorStart");
        // The message names the file and, where the parser reports one, the line.
        QTest::newRow("not closed") << QByteArray("<a><b></a>") << "Ungültiges XML in temp.ofdb.xml (Zeile 1";
        QTest::newRow("html page") << QByteArray("<html><body>Bad Gateway<br></body>")
                                   << "Ungültiges XML in temp.ofdb.xml";
        QTest::newRow("empty file") << QByteArray() << "Ungültiges XML in temp.ofdb.xml";
        // An entity nothing resolves would be read as empty text: a director
        // left empty, actors beginning with ", ".
        QTest::newRow("external entity")
            << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE ofdbgw [<!ENTITY ext SYSTEM \"file:///etc/passwd\">]>\n"
                          "<ofdbgw><resultat><regie><person><name>&ext;</name></person></regie></resultat></ofdbgw>")
            << "Ungültiges XML in temp.ofdb.xml (Zeile 2): die Entität \"&ext;\" wird nicht aufgelöst";
    }

    void unreadableAnswersFailNamingTheFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, errorStart);
        const QString path = write(QStringLiteral("temp.ofdb.xml"), content);
        try {
            XmlAnswer::fromFile(path);
            QFAIL("no error");
        } catch (const ProgramError& e) {
            QVERIFY2(e.message().startsWith(errorStart), qPrintable(e.message()));
        }
    }

    // No service nests its answers deeply; a document that does is refused
    // before its model is built (whose cost grows with the square of the
    // depth), at its first element past the limit.
    void nestingIsLimited_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("refused");
        QTest::newRow("at the limit") << nested(XmlAnswer::MaxDepth) << false;
        QTest::newRow("one level more") << nested(XmlAnswer::MaxDepth + 1) << true;
        QTest::newRow("200,000 levels") << nested(200000) << true;
        // Refused with the same depth message, before the missing end of the document is noticed.
        QTest::newRow("200,000 levels, never closed") << nested(200000, "") << true;
        // 50,000 repeats stay three levels deep, so width alone is never refused.
        QTest::newRow("wide, not deep") << "<a>" + QByteArray("<b><c/></b>").repeated(50000) + "</a>" << false;
    }

    void nestingIsLimited()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, refused);
        const QString path = write(QStringLiteral("temp.ofdb.xml"), content);
        try {
            const XmlAnswer answer = XmlAnswer::fromFile(path);
            QVERIFY2(!refused, "a document nested too deeply was read");
            QVERIFY(!answer.root().isNull());
        } catch (const ProgramError& e) {
            QVERIFY2(refused, qPrintable(e.message()));
            // The message states the limit as 256 levels.
            QCOMPARE(e.message(), QStringLiteral("Ungültiges XML in temp.ofdb.xml: mehr als 256 Ebenen verschachtelt"));
        }
    }

    // Rows shown as they are read (the news feeds) take their texts cleaned as one line.
    void textsCleanedAsLines()
    {
        // XML 1.0 has no control characters but line breaks and tabs.
        const QByteArray feed = "<rss><channel><item><title>\xef\xbb\xbfNeu &#x202E;im\n\tKino&#xFEFF;</title>"
                                "<d>a&#x202D;b&#x2066;c</d></item></channel></rss>";
        const XmlAnswer asSent = XmlAnswer::fromBytes(feed, QStringLiteral("feed"));
        const XmlAnswer cleaned = XmlAnswer::fromBytes(feed, QStringLiteral("feed"), XmlAnswer::Texts::CleanedLines);
        const XmlElement item = cleaned.root().children().first().children().first();
        QCOMPARE(item.text(QStringLiteral("title")), QStringLiteral("Neu im Kino"));
        QCOMPARE(cleaned.text(QStringLiteral("channel/item/d")), QStringLiteral("abc"));
        // Read without cleaning, the direction controls stay in the text.
        QCOMPARE(asSent.text(QStringLiteral("channel/item/d")), QString::fromUtf16(u"a\u202db\u2066c"));
    }

    void aMissingFileFails()
    {
        QVERIFY_THROWS_EXCEPTION(ProgramError, XmlAnswer::fromFile(dir.filePath(QStringLiteral("nirgends.xml"))));
    }
};

QTEST_GUILESS_MAIN(TestXmlAnswer)
#include "test_xml_answer.moc"
