/*
 * Checks the address cipher from outside. EncipherAddress and DecipherAddress must reproduce
 * cipher texts produced independently, and must undo each other for plain, non-ASCII, long and
 * malformed UTF-16 input. They must also give the same output on every call, fail to recover the
 * address under another passphrase, and return an empty string for input that is not cipher text.
 * A reused AddressCipher object must behave like the free functions. The tests need no widgets, so
 * they start without a GUI application.
 */
#include "crypto/AddressCipher.h"

#include <QTest>

namespace {

const QString DefaultPassphrase =
    QStringLiteral("Loader~KeySecret##r4.2==[+**07/09/2021**+]==::COLD WINTER DAYS::xx");
const QString LocalAddress = QStringLiteral("http://127.0.0.1:8080/update/settings.ini");

// Gives 11,022 characters: the 22-character prefix plus 1000 copies of an 11-character run ending
// in the euro sign. That is far longer than any other row, and it includes text beyond Latin-1.
QString longAddress()
{
    return QStringLiteral("http://127.0.0.1:8080/") + QStringLiteral("abcdefghij€").repeated(1000);
}

} // namespace

class TestAddressCipher : public QObject {
    Q_OBJECT

private slots:
    // Cipher texts computed once with the openssl command line, independently
    // of this code (passphrase and address as UTF-16LE bytes, e.g. by iconv):
    //   key = `openssl dgst -sha1` of the passphrase, then 00000000
    //   iv  = `openssl enc -aes-192-ecb -nopad -K <key>` of 16 zero bytes
    //   `openssl enc -aes-192-cfb8 -nosalt -K <key> -iv <iv>` of the address | `base64 -A`
    void knownCipherTexts_data()
    {
        QTest::addColumn<QString>("passphrase");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("cipherText");
        QTest::newRow("update descriptor") << DefaultPassphrase << LocalAddress
                                           << "W7OCQWtD5JgE5Fn1HspM8ZWuFSVQ/e+AkKiyLR2huX/Scq24GjmNx56L3xKzUGfzpD2DTJK8+"
                                              "gV6o5UKdwMcRunahHS/diJwsr/XxXF8WpHNcg==";
        QTest::newRow("umlauts, acute, euro")
            << DefaultPassphrase << QStringLiteral("http://127.0.0.1:8080/über/ü´€")
            << "W7OCQWtD5JgE5Fn1HspM8ZWuFSVQ/e+AkKiyLR2huX/Scq24GjmNx56L3xI6R+rSKlV9JP+3KqyMI7XK";
        QTest::newRow("one character") << DefaultPassphrase << "x" << "S7E=";
        QTest::newRow("surrogate pair") << DefaultPassphrase << QStringLiteral("🎬") << "D3s1fg==";
        QTest::newRow("other passphrase")
            << "geheim" << LocalAddress
            << "FSksq/62iZqd61jvAkVTY8xVWiqyHwBP1fWo9lnURNwRkn3e4x84gtSopPS/H/nBNkk9ZQeHqctCLekf0sDb0o23/"
               "9ZYNxVGhDMy4CC4ldVIfw==";
        // An empty address must encipher to an empty text and decipher back to an empty address.
        QTest::newRow("empty address") << DefaultPassphrase << "" << "";
    }

    void knownCipherTexts()
    {
        QFETCH(QString, passphrase);
        QFETCH(QString, address);
        QFETCH(QString, cipherText);
        // Both directions are checked against the same row, so the table fixes the exact output
        // format as well as the round trip.
        QCOMPARE(EncipherAddress(address, passphrase), cipherText);
        QCOMPARE(DecipherAddress(cipherText, passphrase), address);
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("passphrase");
        QTest::addColumn<QString>("address");
        const QStringList passphrases{DefaultPassphrase, QString(), QStringLiteral("Paßwort € ´")};
        for (const QString& passphrase : passphrases) {
            // Rows are named by the passphrase's first six characters, which keeps the names of
            // the three passphrase groups apart.
            const QByteArray tag = passphrase.left(6).toUtf8();
            QTest::newRow(tag + "/plain") << passphrase << LocalAddress;
            QTest::newRow(tag + "/non-ASCII") << passphrase << QStringLiteral("http://127.0.0.1:8080/über/ü´€");
            QTest::newRow(tag + "/long") << passphrase << longAddress();
            // An unpaired high surrogate is not valid Unicode, but the round trip must still give
            // back that single code unit unchanged.
            QTest::newRow(tag + "/lone surrogate") << passphrase << QString(QChar(0xD800));
        }
    }

    void roundTrip()
    {
        QFETCH(QString, passphrase);
        QFETCH(QString, address);
        const QString cipherText = EncipherAddress(address, passphrase);
        QVERIFY(!cipherText.isEmpty());
        // The base64 output must not contain any inserted line breaks.
        QVERIFY(!cipherText.contains(QLatin1Char('\n')));
        QVERIFY(cipherText != address);
        QCOMPARE(EncipherAddress(address, passphrase), cipherText); // fixed initial vector
        QCOMPARE(DecipherAddress(cipherText, passphrase), address);
    }

    // One instance used again gives what a fresh one gives: no feedback
    // register survives from one call to the next.
    void instanceKeepsNoState()
    {
        const AddressCipher cipher(DefaultPassphrase);
        const QString first = cipher.encipher(LocalAddress);
        QCOMPARE(cipher.encipher(LocalAddress), first);
        QCOMPARE(cipher.decipher(first), LocalAddress);
        QCOMPARE(cipher.decipher(first), LocalAddress);
        QCOMPARE(first, EncipherAddress(LocalAddress, DefaultPassphrase));
    }

    void otherPassphraseDoesNotDecipher()
    {
        const QString cipherText = EncipherAddress(LocalAddress, DefaultPassphrase);
        QVERIFY(EncipherAddress(LocalAddress, DefaultPassphrase + "!") != cipherText);
        // A wrong passphrase only has to fail to give back the address. The test does not require
        // any particular result, such as garbage or an empty string.
        QVERIFY(DecipherAddress(cipherText, DefaultPassphrase + "!") != LocalAddress);
    }

    void rejectsWhatIsNotCipherText_data()
    {
        QTest::addColumn<QString>("cipherText");
        QTest::newRow("punctuation") << "not base64!!";
        // Padding makes these one and three decoded bytes. An odd byte count cannot hold whole
        // UTF-16 units, unlike "S7E=", which is two bytes and deciphers to "x" in the known table.
        QTest::newRow("one byte") << "QQ==";
        QTest::newRow("three bytes") << "QUJD";
        QTest::newRow("non-ASCII") << QStringLiteral("S7E€");
        QTest::newRow("padding only") << "====";
        // Two valid groups joined together, so the padding sits in the middle of the text rather
        // than at its end.
        QTest::newRow("padding inside") << "S7E=S7E=";
        // The same start as a known cipher text, but using the URL-safe characters in place of '/'
        // and '+', which must be refused.
        QTest::newRow("URL alphabet") << "W7OCQWtD5JgE5Fn1HspM8ZWuFSVQ_e-A";
    }

    void rejectsWhatIsNotCipherText()
    {
        QFETCH(QString, cipherText);
        // Each malformed input must yield an empty QString rather than a partly deciphered text.
        QCOMPARE(DecipherAddress(cipherText, DefaultPassphrase), QString());
    }
};

QTEST_GUILESS_MAIN(TestAddressCipher)
#include "test_address_cipher.moc"
