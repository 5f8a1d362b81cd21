#include "script/script_format.h"
#include "tests/support/loud_failure.h"
#include "tests/support/reference_checksum.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QByteArray file_of(const QByteArray &body, const QByteArray &digits)
{
    return "### PILOT START ### 3\r\n"_ba + body + "### PILOT END ###\r\nCHCK_"_ba + digits + "\r\n"_ba;
}

} // namespace

// The file content that the writer puts around the editor text.
class tst_script_format : public QObject {
    Q_OBJECT
private slots:
    void init() { fail_on_warnings(); }
    void make_pilot_text_data();
    void make_pilot_text();
    void checksum_agrees_with_the_plain_sum_data();
    void checksum_agrees_with_the_plain_sum();
};

void tst_script_format::make_pilot_text_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("content");

    QTest::newRow("empty text") << QByteArray() << file_of({}, "0000");
    QTest::newRow("O: CR LF sums 150") << "O:\r\n"_ba << file_of("O:\r\n", "0096");
    QTest::newRow("S and E lines sum 437") << "S:'A'\r\nE:\r\n"_ba << file_of("S:'A'\r\nE:\r\n", "01B5");
    QTest::newRow("CR alone counts as CR LF") << "O:\r"_ba << file_of("O:\r", "0096");
    QTest::newRow("double-byte a") << "\x82\xA0\r\n"_ba << file_of("\x82\xA0\r\n", "82AD");
    QTest::newRow("half-width katakana a") << "\xB1\r\n"_ba << file_of("\xB1\r\n", "00BE");
    // The end marker stands on a line of its own: the last line gets the CR
    // LF it lacks, and its CR is summed (69 + 58 + 13 = 140).
    QTest::newRow("no final break: CR LF added and summed") << "E:"_ba << file_of("E:\r\n", "008C");
    QTest::newRow("LF alone is no line end and adds nothing: CR LF added") << "O:\n"_ba << file_of("O:\n\r\n", "0096");
    QTest::newRow("sum of 65536, the added CR with it, wraps to 0") << QByteArray(1023, '@') + "3"_ba
                                                               << file_of(QByteArray(1023, '@') + "3\r\n", "0000");
    QTest::newRow("sum of 65536 + 150") << QByteArray(1024, '@') + "O:\r"_ba << file_of(QByteArray(1024, '@') + "O:\r", "0096");
    QTest::newRow("upper-case hex digits") << "\xFC\xFC\r\n"_ba << file_of("\xFC\xFC\r\n", "FD09");
    QTest::newRow("pair at the end, then the added CR") << "\xFC\xFC"_ba << file_of("\xFC\xFC\r\n", "FD09");
    // As in the file, where the CR follows it: a lone lead pairs with it.
    QTest::newRow("lone lead byte at the end pairs with the added CR") << "\x81"_ba << file_of("\x81\r\n", "810D");
    QTest::newRow("lead run of three ends with a lone lead") << "\x81\x81\x82"_ba << file_of("\x81\x81\x82\r\n", "038E");
    QTest::newRow("lead run of two ends with a pair") << "a\x81\x82"_ba << file_of("a\x81\x82\r\n", "81F0");
}

void tst_script_format::make_pilot_text()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, content);
    QCOMPARE(::make_pilot_text(text), content);
}

void tst_script_format::checksum_agrees_with_the_plain_sum_data()
{
    QTest::addColumn<QByteArray>("body");

    QByteArray every_byte;
    for (int b = 0; b < 256; ++b)
        every_byte.append(char(b));
    QTest::newRow("every byte value in order") << every_byte;

    // LF at every offset of the eight-byte words, and words broken by katakana.
    QByteArray line_feeds;
    for (int i = 0; i < 64; ++i)
        line_feeds.append(QByteArray(i % 9, 'x')).append('\n');
    QTest::newRow("line feeds at every offset") << line_feeds;
    QTest::newRow("katakana inside words") << "ABCDEFG\xB1HIJKLMNOP\xDFQRSTUVWXYZ\r\n"_ba.repeated(7);
    QTest::newRow("lead byte across a word's edge") << "1234567\x82\xA0" "89abcdef\xE0\x40"_ba;
    QTest::newRow("lead byte before LF pairs with it") << "abc\x81\nxyz"_ba;

    // Runs of lead-range bytes of every length, so that runs end on both
    // parities at the edges of the 64-byte blocks.
    QByteArray lead_runs;
    for (int length = 1; length < 140; ++length)
        lead_runs.append(QByteArray(length, '\x81')).append("\n\xE0\x0A"_ba).append(QByteArray(length % 5, 'a'));
    QTest::newRow("runs of lead bytes across block edges") << lead_runs;

    QByteArray noise(4096, Qt::Uninitialized);
    quint32 state = 12345;
    for (char &c : noise) {
        state = state * 1103515245u + 12345u;
        c = char(state >> 24);
    }
    QTest::newRow("pseudo-random bytes") << noise;
    // Without 80 and FD-FF, which send the fastest kernel to its exact lead test.
    QByteArray lead_noise = noise;
    for (char &c : lead_noise) {
        if (quint8(c) == 0x80 || quint8(c) >= 0xFD)
            c = 'x';
    }
    QTest::newRow("pseudo-random bytes of text") << lead_noise;
}

void tst_script_format::checksum_agrees_with_the_plain_sum()
{
    QFETCH(QByteArray, body);
    // Every start within a block, and every ending of a body's last block.
    for (const ChecksumKernel &kernel : checksum_kernels()) {
        for (qsizetype start = 0; start < 65 && start < body.size(); ++start) {
            for (qsizetype cut : {0, 1, 2, 63}) {
                const QByteArrayView piece = QByteArrayView(body).sliced(start, std::max<qsizetype>(0, body.size() - start - cut));
                QVERIFY2(kernel.sum(piece) == reference_checksum(piece), kernel.name);
            }
        }
    }
    QCOMPARE(script_checksum(body), reference_checksum(body));
}

QTEST_GUILESS_MAIN(tst_script_format)
#include "tst_script_format.moc"
