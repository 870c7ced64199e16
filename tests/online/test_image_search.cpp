// The first picture link of an image search's result page: between its two
// markers, with the end looked for in the 256 and then the 512 characters
// behind the start.

#include "coversearch/ImageSearch.h"

#include <QtTest>

using Outcome = ImageSearch::PictureLink::Outcome;
// Registers the outcome enum so it can be a QFETCH column.
Q_DECLARE_METATYPE(Outcome)

namespace {

// 14 characters long; the link begins right after it.
const QString Start = QStringLiteral(",imgurl:&quot;");
// 7 characters long; it must fit wholly inside the searched window.
const QString End = QStringLiteral("&quot;,");

// An address of exactly `length` characters.
QString linkOf(int length)
{
    // This head is 19 characters, so length must be at least 19; the rows use 20 and up.
    const QString head = QStringLiteral("http://img.example/");
    return head + QString(length - head.size(), QLatin1Char('a'));
}

} // namespace

class TestImageSearch : public QObject {
    Q_OBJECT

private slots:
    void firstPictureLink_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("link");

        // The text before the start marker already contains the end marker, so searching for the
        // end before the start would return a wrong link.
        const QString before = QStringLiteral("<html><a m=\"{ns:&quot;images&quot;,k:&quot;5&quot;");
        // 600 filler characters keep the page longer than both windows, so a miss comes from the
        // window size and not from the page running out.
        const QString after = QStringLiteral("tid:&quot;OIP&quot;}\">") + QString(600, QLatin1Char('x'));
        // With the 7-character end marker, a 249-character link ends exactly at character 256
        // behind the start marker; 250 needs the 512-character window, and 505 fills that one
        // exactly.
        for (const int length : {20, 249, 250, 505}) {
            const QString link = linkOf(length);
            QTest::addRow("link of %d characters", length)
                << before + Start + link + End + after << Outcome::Found << link;
        }
        // 506 plus 7 is 513, one character past the second window.
        QTest::newRow("link of 506 characters") << before + Start + linkOf(506) + End + after << Outcome::NoEndMarker
                                                << QString();
        QTest::newRow("the first of two links")
            << before + Start + QStringLiteral("http://a/1.jpg") + End + Start + QStringLiteral("http://a/2.jpg") + End
            << Outcome::Found << QStringLiteral("http://a/1.jpg");
        QTest::newRow("the page ends right behind the link")
            << Start + QStringLiteral("http://a/1.jpg") + End << Outcome::Found << QStringLiteral("http://a/1.jpg");
        QTest::newRow("no start marker") << QStringLiteral("<html>no pictures</html>") << Outcome::NoStartMarker
                                         << QString();
        QTest::newRow("empty page") << QString() << Outcome::NoStartMarker << QString();
        // An end marker right after the start marker does not count as a found link.
        QTest::newRow("an empty link is none") << Start + End + after << Outcome::NoEndMarker << QString();
        QTest::newRow("start at the page's end") << before + Start << Outcome::NoEndMarker << QString();
    }

    void firstPictureLink()
    {
        QFETCH(QString, page);
        QFETCH(Outcome, outcome);
        QFETCH(QString, link);

        const ImageSearch::PictureLink found = ImageSearch::firstPictureLink(page);
        QCOMPARE(found.outcome, outcome);
        QCOMPARE(found.link, link);
    }
};

QTEST_APPLESS_MAIN(TestImageSearch)
#include "test_image_search.moc"
