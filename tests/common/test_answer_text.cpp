/*
 * Table-driven test of AnswerText::cleaned, which strips characters that control or reorder text
 * while leaving letters, symbols and other scripts alone. In Joined mode each run of line breaks
 * and tabs becomes one blank. In Kept mode breaks and tabs survive, and only the other control and
 * format characters are removed. Each row gives the raw text, the mode and the exact result.
 */
#include "net/AnswerText.h"

#include <QtTest>

using Lines = AnswerText::Lines;
// Registers the enum with the meta-type system so that QTest can hold it in a data column.
Q_DECLARE_METATYPE(AnswerText::Lines)

class TestAnswerText : public QObject {
    Q_OBJECT

private slots:
    void cleaned_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Lines>("lines");
        QTest::addColumn<QString>("expected");

        // Reads a NUL-terminated UTF-16 literal, so it stops at the first NUL. That is why the NUL
        // row passes an explicit length of 5.
        const auto u = [](const char16_t* text) { return QString::fromUtf16(text); };
        QTest::newRow("plain text stays") << u(u"Ridley Scott, Jörg Buttgereit") << Lines::Joined
                                          << u(u"Ridley Scott, Jörg Buttgereit");
        // Only the escape character before "[31m" goes; the bracket sequence after it is ordinary
        // text and stays.
        QTest::newRow("C0 controls") << u(u"Rid\u0001\u0002ley\u0007 Sc\u0008ott\u000b\u000c\u001b[31m")
                                     << Lines::Joined << u(u"Ridley Scott[31m");
        QTest::newRow("NUL does not cut the text") << QString::fromUtf16(u"ab\0cd", 5) << Lines::Joined << u(u"abcd");
        QTest::newRow("DEL and C1 controls") << u(u"a\u007fb\u0085c\u009bd") << Lines::Joined << u(u"abcd");
        QTest::newRow("direction override") << u(u"Scott\u202egpj.exe") << Lines::Joined << u(u"Scottgpj.exe");
        QTest::newRow("embeddings and marks of direction")
            << u(u"\u202aa\u202bb\u202cc\u202dd") << Lines::Joined << u(u"abcd");
        QTest::newRow("isolates") << u(u"\u2066a\u2067b\u2068c\u2069") << Lines::Joined << u(u"abc");
        QTest::newRow("byte-order marks") << u(u"\ufeffRidley\ufeff Scott") << Lines::Joined << u(u"Ridley Scott");
        QTest::newRow("one line: breaks and tabs become one blank")
            << u(u"Ridley\r\n\tScott\nand\u2028more") << Lines::Joined << u(u"Ridley Scott and more");
        // The bell between the two line feeds is dropped, and the whole run still yields one blank
        // rather than two.
        QTest::newRow("one line: a control inside a break run")
            << u(u"a\n\u0007\nb") << Lines::Joined << u(u"a b");
        // In Kept mode the CR, LF and tab stay, while the bell and the direction override are
        // still removed.
        QTest::newRow("plot: breaks and tabs kept") << u(u"Line one.\r\n\tLine\u0007 two.\u202e")
                                                    << Lines::Kept << u(u"Line one.\r\n\tLine two.");
        QTest::newRow("other scripts and symbols stay") << u(u"Ōkami 狼 – “Ἀθῆναι” ½ 🎬") << Lines::Kept
                                                        << u(u"Ōkami 狼 – “Ἀθῆναι” ½ 🎬");
        QTest::newRow("nothing left") << u(u"\u0001\u202e\ufeff") << Lines::Joined << QString();
    }

    void cleaned()
    {
        QFETCH(QString, text);
        QFETCH(Lines, lines);
        QFETCH(QString, expected);
        QCOMPARE(AnswerText::cleaned(text, lines), expected);
    }
};

QTEST_GUILESS_MAIN(TestAnswerText)
#include "test_answer_text.moc"
