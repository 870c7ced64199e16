#include "util/Windows1252.h"

#include <QtTest>

class TestWindows1252 : public QObject {
    Q_OBJECT

private slots:
    void decode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ASCII") << QByteArray("v3.120114\r\n") << QStringLiteral("v3.120114\r\n");
        QTest::newRow("umlauts") << QByteArray("\xe4\xf6\xfc\xc4\xd6\xdc\xdf") << QStringLiteral("äöüÄÖÜß");
        QTest::newRow("euro, quotes, dashes") << QByteArray("\x80\x84\x93\x96\x97\x85")
                                              << QStringLiteral("€„“–—…");
        QTest::newRow("ends of the special range") << QByteArray("\x9f\xa0\xff")
                                                   << QStringLiteral("Ÿ\u00a0ÿ");
        QTest::newRow("undefined bytes stay controls") << QByteArray("\x81\x8d\x8f\x90\x9d")
                                                       << QStringLiteral("\u0081\u008d\u008f\u0090\u009d");
        QTest::newRow("acute accent of the apostrophe rule") << QByteArray("Ocean\xb4s") << QStringLiteral("Ocean´s");
        QTest::newRow("zero byte") << QByteArray("a\0b", 3) << QString(QStringLiteral("a")).append(QChar(0)).append('b');
    }

    void decode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(Windows1252::decode(bytes), text);
        QCOMPARE(Windows1252::encode(text), bytes);
    }

    void unmappableCharactersBecomeQuestionMarks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("CJK") << QStringLiteral("Film 日本") << QByteArray("Film ??");
        QTest::newRow("outside the BMP, one mark per character") << QStringLiteral("a😀b") << QByteArray("a?b");
        QTest::newRow("C1 controls that the code page lacks") << QStringLiteral("\u0080\u009f") << QByteArray("??");
        QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << QByteArray("?");
        QTest::newRow("Cyrillic") << QStringLiteral("Фильм") << QByteArray("?????");
    }

    void unmappableCharactersBecomeQuestionMarks()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(Windows1252::encode(text), bytes);
    }

    void everyByteSurvivesTheRoundTrip()
    {
        QByteArray all;
        for (int i = 0; i < 256; ++i)
            all += char(i);
        const QString text = Windows1252::decode(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(Windows1252::encode(text), all);
    }
};

QTEST_GUILESS_MAIN(TestWindows1252)
#include "test_windows1252.moc"
