/*
 * Writes HTTP by hand over a TCP socket, so that requests can be oversized or malformed in ways an
 * ordinary client would not send. Each table row supplies a head, a piece to repeat and the status
 * line expected; the sender pushes pieces until the server answers, and the test then compares the
 * server's peak memory with a reading taken beforehand. A last test sends a body of about one
 * megabyte, which must reach the sign-in.
 */
#include "standin_server/process_memory.h"
#include "standin_server/standin_process.h"

#include <QTcpSocket>
#include <QtTest>

namespace {

// Three times the 16 MiB of growth the test tolerates, so a server that buffered the upload could
// not pass.
constexpr qint64 uploadBytes = 48 * 1024 * 1024;

// Sends the head, then the body pieces one after another until the server answers or stops
// reading; answers what the server sent.
QByteArray sendRaw(const QUrl &origin, const QByteArray &head, const QByteArray &piece, qint64 uploadTotal)
{
    QTcpSocket socket;
    socket.connectToHost(origin.host(), quint16(origin.port()));
    // An empty answer makes the caller's status line check fail, so a failed connection is not
    // mistaken for a refusal.
    if (!socket.waitForConnected(5000))
        return {};
    socket.write(head);
    // Progress is counted by piece size, so the piece must not be empty unless the total is 0, in
    // which case the loop is skipped.
    for (qint64 sent = 0;
         sent < uploadTotal && socket.bytesAvailable() == 0 && socket.state() == QAbstractSocket::ConnectedState;
         sent += piece.size()) {
        socket.write(piece);
        // No event loop runs here; this wait is what moves data on the socket and lets an early
        // answer or a close be noticed before the next piece.
        socket.waitForBytesWritten(5000);
    }
    QByteArray answer = socket.readAll();
    // Reads on until the server closes or stays silent for five seconds. The last readAll picks up
    // bytes that arrived together with the close.
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(5000))
        answer += socket.readAll();
    return answer + socket.readAll();
}

} // namespace

// Requests over the size limits are refused from their head, or as soon as a chunked body
// passes the limit, without the server ever holding the upload.
class TstStandinRequestLimits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void oversizedRequestIsRefusedUnread_data();
    void oversizedRequestIsRefusedUnread();
    void bodyWithinLimitIsServed();

private:
    StandinProcess m_server;
};

void TstStandinRequestLimits::initTestCase()
{
    QVERIFY(m_server.start({QStringLiteral("--no-demo-records")}));
}

void TstStandinRequestLimits::oversizedRequestIsRefusedUnread_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("piece");
    QTest::addColumn<QByteArray>("statusLine");

    // Left without the closing blank line, so that each row can add its own headers.
    const QByteArray login = "POST /api/Authentication/login HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    // The declared 400,000,000 bytes exceed what is ever sent, so the refusal cannot depend on the
    // body arriving whole.
    QTest::newRow("declared length over the limit")
        << login + "Content-Type: application/json\r\nContent-Length: 400000000\r\n\r\n"
        << QByteArray(256 * 1024, 'a') << QByteArray("HTTP/1.1 413 ");
    // The chunk size is hexadecimal: 10000 is 65,536 bytes, matching 0x10000. No zero-length chunk
    // follows, so the body never ends by itself.
    QByteArray chunk = "10000\r\n" + QByteArray(0x10000, 'a') + "\r\n";
    QTest::newRow("chunked body without a length") << login + "Transfer-Encoding: chunked\r\n\r\n"
                                                   << chunk << QByteArray("HTTP/1.1 413 ");
    // The filler continues a header line and no blank line comes, so the limit on the head must
    // stop it.
    QTest::newRow("head without an end")
        << login + "X-Filler: " << QByteArray(256 * 1024, 'b') << QByteArray("HTTP/1.1 431 ");
    // Lengths that contradict each other make the request malformed, hence 400 and not 413.
    QTest::newRow("two lengths") << login + "Content-Length: 10\r\nContent-Length: 400000000\r\n\r\n"
                                 << QByteArray(256 * 1024, 'a') << QByteArray("HTTP/1.1 400 ");
}

void TstStandinRequestLimits::oversizedRequestIsRefusedUnread()
{
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, piece);
    QFETCH(QByteArray, statusLine);
    const qint64 pid = m_server.processId();
    // Resident memory now, against which the later peak is measured. The peak is reset before
    // sending, or an earlier row's would be counted.
    const qint64 before = ProcessMemory::kilobytes(pid, "VmRSS");
    QVERIFY(before > 0);
    QVERIFY(ProcessMemory::resetPeak(pid));

    const QByteArray answer = sendRaw(m_server.origin(), head, piece, uploadBytes);
    QVERIFY2(answer.startsWith(statusLine), answer.left(200).constData());
    QVERIFY(answer.contains("\"errors\""));

    // Buffering the upload would cost its whole size; a few chunks are all it may hold.
    const qint64 peak = ProcessMemory::kilobytes(pid, "VmHWM");
    QVERIFY2(peak - before < 16 * 1024, qPrintable(QStringLiteral("peak grew by %1 kB").arg(peak - before)));

    // The server goes on serving.
    QTcpSocket probe;
    probe.connectToHost(m_server.origin().host(), quint16(m_server.origin().port()));
    QVERIFY(probe.waitForConnected(5000));
}

void TstStandinRequestLimits::bodyWithinLimitIsServed()
{
    const QByteArray body = "{\"username\":\"nobody\",\"password\":\"x\",\"pad\":\"" + QByteArray(1000 * 1000, 'p')
                            + "\"}";
    // Asking the server to close spares sendRaw its five-second wait for more data.
    const QByteArray head = "POST /api/Authentication/login HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                            "Content-Type: application/json\r\nConnection: close\r\n"
                            "Content-Length: "
                            + QByteArray::number(body.size()) + "\r\n\r\n";
    // Everything goes out in the first write, and a total of 0 skips the upload loop.
    const QByteArray answer = sendRaw(m_server.origin(), head + body, {}, 0);
    // Read whole and answered by the sign-in itself.
    QVERIFY2(answer.startsWith("HTTP/1.1 401 "), answer.left(200).constData());
    QVERIFY(answer.contains("Invalid username or password."));
}

QTEST_MAIN(TstStandinRequestLimits)
#include "tst_standin_request_limits.moc"
