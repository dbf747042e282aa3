/*
 * Feeds raw HTTP/1.1 bytes to a request framer and checks its verdict. The framer keeps its state
 * between feeds and must find where each head and body ends, since the next request starts right
 * there. The tests use this by following a well-formed request with one whose length is too large:
 * it is reported only if the framer found its head in the right place.
 */
#include "core/request_framer.h"

#include <QtTest>

using Verdict = RequestFramer::Verdict;

// The framing of the request stream that the gate checks before the HTTP server reads it. A
// request it lets pass must be read by the server exactly as framed here, so anything it
// cannot frame without doubt is refused.
class TstRequestFramer : public QObject
{
    Q_OBJECT

private slots:
    void stream_data();
    void stream();
    void verdictDoesNotDependOnHowBytesArrive();
};

namespace {

// Small limits keep the streams readable: 16 bytes of body pass and 17 do not.
constexpr qsizetype maxBody = 16;
constexpr qsizetype maxHead = 256;

// Each header passed in brings its own line end; the one added here is then the blank line that
// closes the head.
QByteArray post(const QByteArray &headers, const QByteArray &body = {})
{
    return "POST /api/x HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers + "\r\n" + body;
}

} // namespace

Q_DECLARE_METATYPE(RequestFramer::Verdict)

void TstRequestFramer::stream_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<Verdict>("verdict");

    // The declared length is enough for the verdict, so no body follows. Appended to other
    // requests, it shows that their bodies were measured correctly.
    const QByteArray over = post("Content-Length: 17\r\n");
    QTest::newRow("keep-alive requests with bodies")
        << post("Content-Length: 5\r\n", "hello") + post("Content-Length: 2\r\n", "{}") + "GET / HTTP/1.1\r\n\r\n"
        << Verdict::Pass;
    QTest::newRow("body exactly at the limit")
        << post("Content-Length: 16\r\n", QByteArray(16, 'a')) << Verdict::Pass;
    QTest::newRow("length one over the limit") << over << Verdict::BodyTooLarge;
    QTest::newRow("blank lines between requests")
        << post("Content-Length: 1\r\n", "x") + "\r\n\r\n" + over << Verdict::BodyTooLarge;
    // The body is 4 + 6 + 4 = 14 bytes, so its blank lines must be skipped by count and not taken
    // as the end of a head.
    QTest::newRow("a body that reads like a head is skipped")
        << post("Content-Length: 14\r\n", "\r\n\r\nX-Y: z\r\n\r\n") + post("Content-Length: 3\r\n", "abc")
        << Verdict::Pass;
    QTest::newRow("length case and blanks")
        << post("content-LENGTH:   3  \r\n", "abc") + over << Verdict::BodyTooLarge;

    const QByteArray chunked = post("Transfer-Encoding: chunked\r\n");
    // The size "a" is hexadecimal for 10 and its extension is ignored; 5 + 10 = 15 stays within
    // the limit, so the verdict comes from the request after it.
    QTest::newRow("chunked body, then the next request")
        << chunked + "5\r\nhello\r\na;ext=1\r\n0123456789\r\n0\r\n\r\n" + over << Verdict::BodyTooLarge;
    QTest::newRow("chunked body within the limit") << chunked + "8\r\n12345678\r\n8\r\n12345678\r\n0\r\n\r\n"
                                                   << Verdict::Pass;
    // 8 + 9 = 17 exceeds the limit as soon as the second size line is read, before any of that
    // chunk's data.
    QTest::newRow("chunked body over the limit across chunks") << chunked + "8\r\n12345678\r\n9\r\n"
                                                               << Verdict::BodyTooLarge;
    QTest::newRow("chunk without its line end") << chunked + "2\r\nabX" << Verdict::Malformed;
    QTest::newRow("chunk size not hexadecimal") << chunked + "zz\r\n" << Verdict::Malformed;
    QTest::newRow("trailer field") << chunked + "0\r\nX-Sum: 1\r\n\r\n" << Verdict::Malformed;

    // Without a line end of its own the header takes the one from post, so this head is never
    // closed. The limit has to apply while it is still growing.
    QTest::newRow("head over the limit") << post("X-Fill: " + QByteArray(300, 'f')) << Verdict::HeadTooLarge;
    QTest::newRow("two lengths") << post("Content-Length: 1\r\nContent-Length: 99\r\n") << Verdict::Malformed;
    QTest::newRow("length with a sign") << post("Content-Length: +5\r\n") << Verdict::Malformed;
    QTest::newRow("length and chunked")
        << post("Content-Length: 5\r\nTransfer-Encoding: chunked\r\n") << Verdict::Malformed;
    QTest::newRow("another transfer coding") << post("Transfer-Encoding: gzip, chunked\r\n") << Verdict::Malformed;
    QTest::newRow("blank before the colon") << post("Content-Length : 99\r\n") << Verdict::Malformed;
    QTest::newRow("folded header line") << post("X-A: b\r\n c\r\n") << Verdict::Malformed;
}

void TstRequestFramer::stream()
{
    QFETCH(QByteArray, stream);
    QFETCH(Verdict, verdict);
    RequestFramer framer(maxBody, maxHead);
    QCOMPARE(framer.feed(stream), verdict);
}

void TstRequestFramer::verdictDoesNotDependOnHowBytesArrive()
{
    const QByteArray stream = post("Content-Length: 4\r\n", "abcd") + post("Transfer-Encoding: chunked\r\n")
                              + "3\r\nabc\r\n0\r\n\r\n" + post("Content-Length: 99\r\n");
    for (qsizetype piece : {1, 2, 7, 64}) {
        RequestFramer framer(maxBody, maxHead);
        Verdict last = Verdict::Pass;
        // Stops at the first verdict other than Pass; qMin shortens the last piece to what is
        // left. Pieces of one byte split every line end and chunk size, so the framer has to carry
        // partial input over.
        for (qsizetype at = 0; at < stream.size() && last == Verdict::Pass; at += piece)
            last = framer.feed(QByteArrayView(stream).sliced(at, qMin(piece, stream.size() - at)));
        QCOMPARE(last, Verdict::BodyTooLarge);
    }
}

QTEST_APPLESS_MAIN(TstRequestFramer)
#include "tst_request_framer.moc"
