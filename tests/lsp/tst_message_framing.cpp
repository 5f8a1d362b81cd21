/*
 * Feeds byte streams to MessageReader and compares what take() hands out with an expected list of
 * bodies and faults. The table test sends each stream whole and again in pieces, so the reader
 * must keep its place between feed() calls. Two further tests watch what it holds in the meantime,
 * for a header that does not end and for a body announced as too large.
 */
#include "lsp/message_framing.h"
#include "tests/support/loud_failure.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// What the reader made of a stream: "body:" and the body, or the fault's kind.
QStringList read_all(const QList<FramedInput> &inputs)
{
    QStringList out;
    for (const FramedInput &input : inputs) {
        switch (input.kind) {
        // Latin-1 maps each byte to one character, so a body compares byte for byte, whatever
        // encoding it is in.
        case FramedInput::Kind::body: out.append(u"body:"_s + QString::fromLatin1(input.body)); break;
        case FramedInput::Kind::bad_header: out.append(u"bad header"_s); break;
        case FramedInput::Kind::too_large: out.append(u"too large"_s); break;
        }
    }
    return out;
}

} // namespace

class tst_message_framing : public QObject {
    Q_OBJECT
private slots:
    void init() { fail_on_warnings(); }
    void streams_data();
    void streams();
    void a_header_without_end_is_given_up();
    void a_too_large_body_is_dropped_as_it_comes();
};

void tst_message_framing::streams_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QStringList>("read");

    QTest::newRow("two messages") << "Content-Length: 2\r\n\r\n{}Content-Length: 3\r\n\r\n[1]"_ba << QStringList{u"body:{}"_s, u"body:[1]"_s};
    QTest::newRow("a type, names in any case") << "content-type: application/vscode-jsonrpc; charset=utf-8\r\nCONTENT-LENGTH: 2\r\n\r\n{}"_ba
                                               << QStringList{u"body:{}"_s};
    QTest::newRow("the old spelling utf8") << "Content-Length: 2\r\nContent-Type: application/vscode-jsonrpc; charset=utf8\r\n\r\n{}"_ba
                                           << QStringList{u"body:{}"_s};
    // The length of a refused header is not used: its body {} stands where the next header should
    // begin and counts as a second bad header. Reading resumes at the Content-Length behind it.
    QTest::newRow("another charset") << "Content-Length: 2\r\nContent-Type: text/plain; charset=latin1\r\n\r\n{}Content-Length: 1\r\n\r\n1"_ba
                                     << QStringList{u"bad header"_s, u"bad header"_s, u"body:1"_s};
    QTest::newRow("an empty body") << "Content-Length: 0\r\n\r\n"_ba << QStringList{u"body:"_s};
    QTest::newRow("no length") << "Content-Type: x\r\n\r\nContent-Length: 1\r\n\r\n1"_ba << QStringList{u"bad header"_s, u"body:1"_s};
    QTest::newRow("a negative length") << "Content-Length: -1\r\n\r\nContent-Length: 1\r\n\r\n1"_ba << QStringList{u"bad header"_s, u"body:1"_s};
    // Number parsers commonly take a leading plus, so this row holds the reader to digits alone.
    QTest::newRow("a length with a sign") << "Content-Length: +1\r\n\r\nContent-Length: 1\r\n\r\n1"_ba << QStringList{u"bad header"_s, u"body:1"_s};
    QTest::newRow("two lengths that differ") << "Content-Length: 1\r\nContent-Length: 2\r\n\r\nContent-Length: 1\r\n\r\n1"_ba
                                             << QStringList{u"bad header"_s, u"body:1"_s};
    QTest::newRow("bytes between messages") << "Content-Length: 1\r\n\r\n1junkContent-Length: 1\r\n\r\n2"_ba
                                            << QStringList{u"body:1"_s, u"bad header"_s, u"body:2"_s};
    QTest::newRow("a header that is all junk") << "junk\r\n\r\nContent-Length: 1\r\n\r\n2"_ba << QStringList{u"bad header"_s, u"body:2"_s};
    // One byte above 64 * 1024 * 1024 = 67108864. The body still has to be skipped by its length,
    // or its x bytes would be read as a header.
    QTest::newRow("over the bound") << "Content-Length: 67108865\r\n\r\n"_ba + QByteArray(67108865, 'x') + "Content-Length: 1\r\n\r\n1"_ba
                                    << QStringList{u"too large"_s, u"body:1"_s};
    // The bound itself is allowed.
    QTest::newRow("at the bound") << "Content-Length: 67108864\r\n\r\n"_ba + QByteArray(67108864, 'x')
                                  << QStringList{u"body:"_s + QString(67108864, u'x')};
    // Two of five bytes have come: neither a partial body nor a fault may be reported.
    QTest::newRow("a body not yet whole") << "Content-Length: 5\r\n\r\n{}"_ba << QStringList{};
}

// Whatever the reads the stream comes in, the same messages come out.
void tst_message_framing::streams()
{
    QFETCH(QByteArray, stream);
    QFETCH(QStringList, read);

    MessageReader whole;
    whole.feed(stream);
    QCOMPARE(read_all(whole.take()), read);

    // Pieces of one byte cut every CR LF and every header name; pieces of three cut them at
    // shifting places.
    for (qsizetype piece : {1, 3, 4096}) {
        // At 64 MiB, pieces of 3 would mean some 22 million reads, pieces of 4096 only 16384.
        if (stream.size() / piece > 1000000)
            continue; // the large rows go in large pieces only
        MessageReader cut;
        QList<FramedInput> inputs;
        for (qsizetype at = 0; at < stream.size(); at += piece) {
            // The last piece may be shorter, and sliced() must not reach past the end.
            cut.feed(QByteArrayView(stream).sliced(at, std::min(piece, stream.size() - at)));
            inputs.append(cut.take());
        }
        QCOMPARE(read_all(inputs), read);
    }
}

void tst_message_framing::a_header_without_end_is_given_up()
{
    MessageReader reader;
    // Exactly the largest header size, with no end in sight, is still waited for without a fault.
    reader.feed(QByteArray(MessageReader::largest_header, 'x'));
    QCOMPARE(read_all(reader.take()), QStringList());
    // These bytes pass the limit. The next Content-Length is found although x bytes stand directly
    // before it.
    reader.feed(QByteArray(10, 'x') + "Content-Length: 1\r\n\r\n1");
    QCOMPARE(read_all(reader.take()), (QStringList{u"bad header"_s, u"bad header"_s, u"body:1"_s}));
    QCOMPARE(reader.pending(), 0);
}

void tst_message_framing::a_too_large_body_is_dropped_as_it_comes()
{
    MessageReader reader;
    reader.feed("Content-Length: 100000000\r\n\r\n");
    // The fault comes as soon as the header is complete, before any byte of the body.
    QCOMPARE(read_all(reader.take()), QStringList{u"too large"_s});
    const QByteArray megabyte(1024 * 1024, 'x');
    for (int i = 0; i < 95; ++i) {
        reader.feed(megabyte);
        QCOMPARE(reader.pending(), 0); // nothing of it is kept
    }
    // 95 megabytes are 99614720 bytes, so 385280 remain. If the reader miscounted by one byte, the
    // header behind them would be spoilt.
    reader.feed(QByteArray(100000000 - 95 * megabyte.size(), 'x') + "Content-Length: 1\r\n\r\n1");
    QCOMPARE(read_all(reader.take()), QStringList{u"body:1"_s});
}

QTEST_GUILESS_MAIN(tst_message_framing)
#include "tst_message_framing.moc"
