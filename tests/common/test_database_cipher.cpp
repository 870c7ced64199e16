/*
 * Tests DatabaseCipher, a Triple DES cipher keyed from a passphrase whose output has the same
 * length as its input. It also tests EncryptDatabaseFile and DecryptDatabaseFile, which run the
 * cipher over a file in place through a scratch file in the same folder. Output is compared with a
 * published Triple DES answer, with precomputed hashes, and with ReferenceCipher across many
 * lengths. The stream calls read from a QBuffer and write into RecordingDevice, which logs the
 * size of each write or refuses all writes. Failures arrive as ProgramError, and programErrorOf
 * captures the message so a case can check it names the available count, the device error or the
 * path.
 */
#include "crypto/DatabaseCipher.h"
#include "crypto/DatabaseFile.h"
#include "support/ReferenceCipher.h"
#include "util/ProgramError.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// Every precomputed vector below was made under this passphrase, so changing it breaks all of
// them.
const QString Passphrase = QStringLiteral("kapwhemr2916bnvqx");
// Several lengths sit just below, at, or just past this value, so both sides of a window boundary
// are covered.
constexpr qint64 Window = DatabaseCipher::DecipherWindow;

// Builds a repeatable byte pattern where byte i is (i*131+7) mod 251, e.g. 7, 138, 18 for i = 0,
// 1, 2. Its 251-byte period does not line up with the 8-byte blocks, so neighbouring blocks
// differ.
QByteArray pattern(qint64 length)
{
    // Left uninitialised because the loop overwrites every byte.
    QByteArray bytes(length, Qt::Uninitialized);
    for (qint64 i = 0; i < length; ++i)
        bytes[i] = char((i * 131 + 7) % 251);
    return bytes;
}

QByteArray sha256(const QByteArray& bytes)
{
    // Lowercase hex, matching the form of the hashes in the data rows.
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// A sink that records the size of every write, or refuses every write.
class RecordingDevice : public QIODevice {
public:
    // The device opens itself write-only on construction, so a case can pass it straight to a
    // stream call.
    explicit RecordingDevice(bool refuseWrites = false) : refuseWrites_(refuseWrites) { open(WriteOnly); }
    QByteArray written;
    QList<qint64> writeSizes;

protected:
    // The device is write-only, so any read fails.
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        // The error string is set before -1 is returned, so QIODevice::write fails and errorString
        // reads "disk full". failingOutputThrows looks for exactly that text in the message.
        if (refuseWrites_) {
            setErrorString(QStringLiteral("disk full"));
            return -1;
        }
        written.append(data, size);
        // One entry per call, so a case can check the largest piece written.
        writeSizes << size;
        return size;
    }

private:
    bool refuseWrites_;
};

// The message of the ProgramError that `action` throws; fails the test when
// it throws nothing.
QString programErrorOf(const std::function<void()>& action)
{
    // Only ProgramError is caught; any other exception escapes to the test framework. If nothing
    // is thrown, the empty string returned fails the caller's contains check.
    try {
        action();
    } catch (const ProgramError& error) {
        return error.message();
    }
    return QString();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A marker text stands in for an unreadable file, so a missing file never compares equal to an
    // empty expected content in the zero-length cases.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class TestDatabaseCipher : public QObject {
    Q_OBJECT

private slots:
    // The published Triple DES known answer, for our block primitive and for
    // the block primitive of the reference above.
    void knownAnswerBlock()
    {
        // Three 8-byte DES keys put end to end into one 24-byte key.
        const QByteArray key = QByteArray::fromHex("0123456789ABCDEF" "FEDCBA9876543210" "89ABCDEF01234567");
        const QByteArray plain = QByteArray::fromHex("0123456789ABCDE7");
        const QByteArray expected = QByteArray::fromHex("DE0B7C06AE5E0ED5");
        // Room for exactly one 8-byte block of output.
        unsigned char out[8];
        DatabaseCipher::encipherBlock(reinterpret_cast<const unsigned char*>(key.constData()),
                                      reinterpret_cast<const unsigned char*>(plain.constData()), out);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(out), 8), expected);
        // Checking the reference in both directions against the same published answer backs up the
        // later cases that compare with it.
        QCOMPARE(ReferenceCipher::blockUnder(key, plain, true), expected);
        QCOMPARE(ReferenceCipher::blockUnder(key, expected, false), plain);
    }

    // Files computed once with the openssl command line, independently of
    // this code, for pattern(length) under "kapwhemr2916bnvqx":
    //   key = first 24 bytes of `openssl dgst -sha512` of the UTF-16LE passphrase
    //   iv  = `openssl enc -des-ede3 -nopad -K <key>` of 8 zero bytes
    //   complete blocks: `openssl enc -des-ede3-cbc -nopad -nosalt -K <key> -iv <iv>`
    //   tail: XOR with `openssl enc -des-ede3 -nopad -K <key>` of the last cipher block (or the iv)
    // then `openssl dgst -sha256` of the result.
    void openSslVectors_data()
    {
        QTest::addColumn<qint64>("length");
        QTest::addColumn<QByteArray>("cipherHex");
        QTest::addColumn<QByteArray>("cipherSha256");
        // Empty input gives empty output, and this hash is the SHA-256 of no bytes.
        QTest::newRow("0") << qint64(0) << QByteArray()
                           << QByteArray("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
        // Five bytes is shorter than one block, so only the tail step applies.
        QTest::newRow("5") << qint64(5) << QByteArray("255287bfcb")
                           << QByteArray("f21c3ad665bfb9211e94422ba733368777c1c3936ce68517cc94ac3503734f65");
        QTest::newRow("8") << qint64(8) << QByteArray("b96ac5a36b3f6757")
                           << QByteArray("95bc81cbb9f6e7aad653ff46d0e1b9ed7ede98feba9391868d8fb5b2b3dd8dbd");
        // 13 is 8 + 5. The first 8 bytes match the 8-byte row, because the plain text starts the
        // same and a CBC block depends only on what precedes it.
        QTest::newRow("13") << qint64(13) << QByteArray("b96ac5a36b3f6757cd6f19b812")
                            << QByteArray("8e01051628c634644c36385db913c0ed9f60afea775617536b4de7761a0e1b49");
        // The longer lengths are checked by hash only; an empty cipherHex skips the hex
        // comparison.
        QTest::newRow("8193") << qint64(8193) << QByteArray()
                              << QByteArray("34a53430263ef2d305fa775a690286e9653d32b005b144a2974556bbd67c1348");
        QTest::newRow("16387") << qint64(16387) << QByteArray()
                               << QByteArray("61a0ecc5dc81951d58d0a62e9da4ad212d6f8eb16a25cd0faa62b3c34e9f28fc");
    }

    void openSslVectors()
    {
        QFETCH(qint64, length);
        QFETCH(QByteArray, cipherHex);
        QFETCH(QByteArray, cipherSha256);
        const DatabaseCipher cipher(Passphrase);
        const QByteArray plain = pattern(length);
        const QByteArray enciphered = cipher.encipher(plain);
        if (!cipherHex.isEmpty())
            QCOMPARE(enciphered.toHex(), cipherHex);
        QCOMPARE(sha256(enciphered), cipherSha256);
        QCOMPARE(cipher.decipher(enciphered), plain);
    }

    // Lengths around the block, the piece, the threshold of the two-thread
    // decipherment and the decipher window.
    void matchesReference_data()
    {
        QTest::addColumn<qint64>("length");
        // Each boundary is tried one below, at, and one above where the list allows: the 8-byte
        // block, the 8192-byte piece, the 64 KiB mark and the window. The last length reaches past
        // the window by 64 KiB plus a tail.
        const qint64 lengths[] = {1,     7,         8,          9,          15,         16,
                                  17,    8191,      8192,       8193,       16384 + 3,  64 * 1024 - 1,
                                  64 * 1024 + 5,    Window - 1, Window + 13, Window + 64 * 1024 + 13};
        for (const qint64 length : lengths)
            QTest::addRow("%lld", length) << length;
    }

    void matchesReference()
    {
        QFETCH(qint64, length);
        const QByteArray plain = pattern(length);
        const ReferenceCipher reference(Passphrase);
        const QByteArray expected = reference.encipher(plain);
        // The reference must round-trip its own output before it serves as the expected value.
        QCOMPARE(reference.decipher(expected), plain);

        const DatabaseCipher cipher(Passphrase);
        QVERIFY(cipher.encipher(plain) == expected);
        QVERIFY(cipher.decipher(expected) == plain);
    }

    // The streams take exactly `length` bytes from the current position,
    // write pieces of at most 8192 bytes, and start every call from the
    // initial vector.
    void streamsProcessLengthFromPosition_data()
    {
        QTest::addColumn<bool>("encipher");
        QTest::newRow("encipher") << true;
        QTest::newRow("decipher") << false;
    }

    void streamsProcessLengthFromPosition()
    {
        QFETCH(bool, encipher);
        // Window + 5603 bytes: past one window by 700 whole blocks plus a 3-byte tail.
        const qint64 length = Window + 8 * 700 + 3;
        // 100 spare bytes remain after offset 10, so the stream must stop at length rather than at
        // the end of the input.
        const QByteArray bytes = pattern(length + 100);
        const DatabaseCipher cipher(Passphrase);
        const QByteArray expected =
            encipher ? cipher.encipher(bytes.mid(10, length)) : cipher.decipher(bytes.mid(10, length));

        // Two calls on the same cipher object must give the same output, so no chaining state
        // carries over between calls.
        for (int call = 0; call < 2; ++call) {
            QBuffer input;
            input.setData(bytes);
            QVERIFY(input.open(QIODevice::ReadOnly));
            QVERIFY(input.seek(10));
            RecordingDevice output;
            const qint64 processed = encipher ? cipher.EncipherStream(input, output, length)
                                              : cipher.DecipherStream(input, output, length);
            QCOMPARE(processed, length);
            // The input ends exactly at 10 + length, so the stream reads nothing past the bytes it
            // processes.
            QCOMPARE(input.pos(), 10 + length);
            QVERIFY(output.written == expected);
            QVERIFY(std::all_of(output.writeSizes.cbegin(), output.writeSizes.cend(),
                                [](qint64 size) { return size <= DatabaseCipher::PieceSize; }));
        }
    }

    void formatProperties_data()
    {
        QTest::addColumn<qint64>("length");
        for (const qint64 length : {0, 5, 8, 13, 8193})
            QTest::addRow("%lld", length) << length;
    }

    void formatProperties()
    {
        QFETCH(qint64, length);
        const QByteArray plain = pattern(length);
        const DatabaseCipher cipher(Passphrase);
        const QByteArray enciphered = cipher.encipher(plain);

        // Output length always equals input length, so there is no padding or header.
        QCOMPARE(enciphered.size(), plain.size());
        // A fresh object gives identical output, so the initial vector does not vary between
        // objects.
        QVERIFY(DatabaseCipher(Passphrase).encipher(plain) == enciphered); // fixed initial vector
        QVERIFY(cipher.decipher(enciphered) == plain);
        if (length == 0)
            return;
        QVERIFY(DatabaseCipher(Passphrase + "x").encipher(plain) != enciphered);
        QVERIFY(DatabaseCipher(Passphrase + "x").decipher(enciphered) != plain);
        // Below 8 bytes there is no whole block, so encipher and decipher are the same XOR.
        // Applying either one to the plain text yields the enciphered bytes.
        if (length < 8) {
            // Short files are only XORed with the encipherment of the initial vector.
            QCOMPARE(cipher.decipher(plain), enciphered);
            QCOMPARE(cipher.encipher(enciphered), plain);
        } else {
            // With whole blocks, deciphering twice does not give back the plain text, so the two
            // directions differ.
            QVERIFY(cipher.decipher(cipher.decipher(plain)) != plain);
            QVERIFY(cipher.encipher(enciphered) != plain);
        }
    }

    void shortInputThrows_data()
    {
        QTest::addColumn<bool>("encipher");
        QTest::addColumn<qint64>("available");
        QTest::addColumn<qint64>("length");
        for (const bool encipher : {true, false}) {
            const char* direction = encipher ? "encipher" : "decipher";
            // 5 bytes are available but 6 are asked for, so the shortage falls inside the tail.
            QTest::addRow("%s tail", direction) << encipher << qint64(5) << qint64(6);
            // Nothing is available for even one block.
            QTest::addRow("%s nothing", direction) << encipher << qint64(0) << qint64(8);
            // Window + 100 bytes are available of 2 * Window, so the shortage only shows after the
            // first window has been processed.
            QTest::addRow("%s later window", direction) << encipher << Window + 100 << 2 * Window;
        }
    }

    void shortInputThrows()
    {
        QFETCH(bool, encipher);
        QFETCH(qint64, available);
        QFETCH(qint64, length);
        QBuffer input;
        input.setData(pattern(available));
        QVERIFY(input.open(QIODevice::ReadOnly));
        RecordingDevice output;
        const DatabaseCipher cipher(Passphrase);
        const QString message = programErrorOf([&] {
            encipher ? cipher.EncipherStream(input, output, length) : cipher.DecipherStream(input, output, length);
        });
        // The message must report how many bytes were really available.
        QVERIFY2(message.contains(QString::number(available)), qPrintable(message));
    }

    void failingOutputThrows()
    {
        QBuffer input;
        input.setData(pattern(100));
        QVERIFY(input.open(QIODevice::ReadOnly));
        // A device that refuses every write.
        RecordingDevice output(true);
        const QString message =
            programErrorOf([&] { DatabaseCipher(Passphrase).EncipherStream(input, output, 100); });
        QVERIFY2(message.contains("disk full"), qPrintable(message));
    }

    // The in-place procedures, both ways, through the scratch file beside
    // the database file.
    void inPlaceRoundTrip_data()
    {
        QTest::addColumn<qint64>("length");
        for (const qint64 length : {qint64(0), qint64(5), qint64(8193), Window + 3})
            QTest::addRow("%lld", length) << length;
    }

    void inPlaceRoundTrip()
    {
        QFETCH(qint64, length);
        QTemporaryDir folder;
        const QString path = folder.filePath("movies.abs");
        const QByteArray plain = pattern(length);
        writeFile(path, plain);
        // Owner read and write only. The check after encryption shows these bits survive the swap
        // through the scratch file.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        // The scratch file is the database file's name prefixed with "~temp_", in the same folder.
        QCOMPARE(scratchPathFor(path), folder.filePath("~temp_movies.abs"));

        EncryptDatabaseFile(path, Passphrase);
        QVERIFY(readFile(path) == DatabaseCipher(Passphrase).encipher(plain));
        QVERIFY(!QFile::exists(scratchPathFor(path)));
        // User bits are masked out because Qt reports them for the current user, and the remaining
        // bits must equal what was set.
        QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 QFile::ReadOwner | QFile::WriteOwner);

        DecryptDatabaseFile(path, Passphrase);
        QVERIFY(readFile(path) == plain);
        // Listing hidden files too, the folder holds only the database file after both runs.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"movies.abs"});
    }

    // A scratch file left by an earlier crash is simply overwritten.
    void staleScratchFileIsReplaced()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("movies.abs");
        writeFile(path, pattern(20));
        // The stale scratch file (50000 bytes) is larger than the database (20 bytes). The result
        // is exactly the 20-byte encipherment, so the old scratch contents are dropped rather than
        // overwritten in place.
        writeFile(scratchPathFor(path), pattern(50000));
        EncryptDatabaseFile(path, Passphrase);
        QCOMPARE(readFile(path), DatabaseCipher(Passphrase).encipher(pattern(20)));
        QVERIFY(!QFile::exists(scratchPathFor(path)));
    }

    void missingFileThrows()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("movies.abs");
        const QString message = programErrorOf([&] { DecryptDatabaseFile(path, Passphrase); });
        // The path appears in the message in the platform's native separators.
        QVERIFY2(message.contains(QDir::toNativeSeparators(path)), qPrintable(message));
        // A missing source leaves no scratch file behind.
        QVERIFY(QDir(folder.path()).isEmpty());
    }

    // A scratch file that cannot be created (here a folder has its name, which
    // stops even a privileged user) leaves the database file as it was.
    void unwritableScratchLeavesFileUnchanged()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("movies.abs");
        writeFile(path, pattern(9000));
        // A folder takes the scratch file's name.
        QVERIFY(QDir(folder.path()).mkdir("~temp_movies.abs"));
        const QString message = programErrorOf([&] { EncryptDatabaseFile(path, Passphrase); });
        QVERIFY2(message.contains("~temp_movies.abs"), qPrintable(message));
        // The database file keeps its original bytes.
        QVERIFY(readFile(path) == pattern(9000));
    }
};

QTEST_GUILESS_MAIN(TestDatabaseCipher)
#include "test_database_cipher.moc"
