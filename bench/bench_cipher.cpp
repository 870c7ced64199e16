// Speed of the two ciphers. The database cipher is measured over 64 MiB in
// memory against OpenSSL's own DES-EDE3-CBC over the same buffer in the same
// run; each run measures all four in turn, so that a busy machine slows them
// alike, and the ratios are medians of the per-run ratios.

#include "crypto/AddressCipher.h"
#include "crypto/DatabaseCipher.h"

#include <QBuffer>
#include <QByteArray>
#include <QElapsedTimer>

#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr qint64 BufferSize = 64 * 1024 * 1024;
constexpr int MaximumRuns = 5;
// A run is started only while it is expected to end within this budget, so
// that the whole benchmark ends within two minutes even on a busy machine.
constexpr qint64 RunBudgetMs = 75 * 1000;
constexpr double MiB = 1024.0 * 1024.0;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double mibPerSecond(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return BufferSize / MiB / (timer.nsecsElapsed() / 1e9);
}

// OpenSSL's single-threaded DES-EDE3-CBC over the whole buffer in one call.
void opensslCbc(const QByteArray& in, QByteArray& out, bool encipher)
{
    static const unsigned char key[24] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
    static const unsigned char iv[8] = {};
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    EVP_CipherInit_ex(context, EVP_des_ede3_cbc(), nullptr, key, iv, encipher ? 1 : 0);
    EVP_CIPHER_CTX_set_padding(context, 0);
    int written = 0;
    EVP_CipherUpdate(context, reinterpret_cast<unsigned char*>(out.data()), &written,
                     reinterpret_cast<const unsigned char*>(in.constData()), int(in.size()));
    EVP_CIPHER_CTX_free(context);
}

void print(const char* name, double value, const char* unit)
{
    std::printf("BENCH %s %.2f %s\n", name, value, unit);
    std::fflush(stdout);
}

void benchDatabaseCipher()
{
    QByteArray plain(BufferSize, Qt::Uninitialized);
    for (qint64 i = 0; i < BufferSize; ++i)
        plain[i] = char((i * 131 + 7) % 251);
    QByteArray scratch(BufferSize, '\0');
    const DatabaseCipher cipher(QStringLiteral("kapwhemr2916bnvqx"));
    // Both sides write into buffers that exist already, as OpenSSL does here.
    QByteArray enciphered(BufferSize, '\0');
    QByteArray deciphered(BufferSize, '\0');
    const auto stream = [&](const QByteArray& in, QByteArray& out, bool encipher) {
        QBuffer input;
        input.setData(in);
        input.open(QIODevice::ReadOnly);
        QBuffer output(&out);
        output.open(QIODevice::ReadWrite);
        encipher ? cipher.EncipherStream(input, output, BufferSize) : cipher.DecipherStream(input, output, BufferSize);
    };

    std::vector<double> sslEncipher, sslDecipher, encipher, decipher, encipherRatio, decipherRatio;
    QElapsedTimer total;
    total.start();
    qint64 longestRunMs = 0;
    for (int run = 0; run < MaximumRuns && total.elapsed() + longestRunMs < RunBudgetMs; ++run) {
        const qint64 runStart = total.elapsed();
        sslEncipher.push_back(mibPerSecond([&] { opensslCbc(plain, scratch, true); }));
        encipher.push_back(mibPerSecond([&] { stream(plain, enciphered, true); }));
        sslDecipher.push_back(mibPerSecond([&] { opensslCbc(enciphered, scratch, false); }));
        decipher.push_back(mibPerSecond([&] { stream(enciphered, deciphered, false); }));
        encipherRatio.push_back(encipher.back() / sslEncipher.back());
        decipherRatio.push_back(decipher.back() / sslDecipher.back());
        if (deciphered != plain) {
            std::fprintf(stderr, "bench_cipher: deciphering did not give the plain bytes back\n");
            std::exit(1);
        }
        longestRunMs = std::max(longestRunMs, total.elapsed() - runStart);
    }
    print("openssl_des_ede3_cbc_mib_s", median(sslEncipher), "MiB/s");
    print("openssl_des_ede3_cbc_decrypt_mib_s", median(sslDecipher), "MiB/s");
    print("cipher_encipher_mib_s", median(encipher), "MiB/s");
    print("cipher_decipher_mib_s", median(decipher), "MiB/s");
    print("cipher_encipher_ratio", median(encipherRatio), "x");
    print("cipher_decipher_ratio", median(decipherRatio), "x");
    std::printf("BENCH cipher_runs %d runs\n", int(encipher.size()));
}

// One whole call each, keying a fresh instance as the programs do.
void benchAddressCipher()
{
    const QString passphrase = QStringLiteral("Loader~KeySecret##r4.2==[+**07/09/2021**+]==::COLD WINTER DAYS::xx");
    const QString address = QStringLiteral("http://127.0.0.1:8080/update/settings.ini");
    constexpr int Calls = 20000;
    std::vector<double> encipherUs, decipherUs;
    QString cipherText;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < Calls; ++i)
            cipherText = EncipherAddress(address, passphrase);
        encipherUs.push_back(timer.nsecsElapsed() / 1e3 / Calls);
        timer.restart();
        for (int i = 0; i < Calls; ++i) {
            if (DecipherAddress(cipherText, passphrase) != address) {
                std::fprintf(stderr, "bench_cipher: the address did not come back\n");
                std::exit(1);
            }
        }
        decipherUs.push_back(timer.nsecsElapsed() / 1e3 / Calls);
    }
    print("address_encipher_call_us", median(encipherUs), "us");
    print("address_decipher_call_us", median(decipherUs), "us");
}

} // namespace

int main()
{
    benchAddressCipher();
    benchDatabaseCipher();
    return 0;
}
