#include "standin_server/process_memory.h"
#include "standin_server/standin_client.h"
#include "standin_server/standin_process.h"
#include "standin_server/test_certificates.h"

#include <QDeadlineTimer>
#include <QTcpSocket>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <vector>

using Json = StandinClient::Json;

namespace {

// Every server here cuts a slow head after 1 s and a silent connection after 2 s.
const QStringList quickTimeOuts = {QStringLiteral("--head-timeout"),          QStringLiteral("1"),
                                   QStringLiteral("--idle-timeout"),          QStringLiteral("2"),
                                   QStringLiteral("--tls-handshake-timeout"), QStringLiteral("1")};

std::unique_ptr<QTcpSocket> connectFrom(const QUrl &origin, const QString &source = QStringLiteral("127.0.0.1"))
{
    auto socket = std::make_unique<QTcpSocket>();
    if (!socket->bind(QHostAddress(source), 0))
        return nullptr;
    socket->connectToHost(origin.host(), quint16(origin.port()));
    if (!socket->waitForConnected(5000))
        return nullptr;
    return socket;
}

QByteArray request(const QByteArray &method, const QByteArray &path, const QByteArray &token = {},
                   const QByteArray &body = {})
{
    QByteArray head = method + ' ' + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    if (!token.isEmpty())
        head += "Authorization: Bearer " + token + "\r\n";
    if (!body.isEmpty() || method != "GET")
        head += "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n";
    return head + "\r\n" + body;
}

// Waits for the whole first answer on the socket; empty when none came.
QByteArray answer(QTcpSocket &socket, int timeoutMs = 10000)
{
    const QDeadlineTimer deadline(timeoutMs);
    QByteArray received;
    while (!deadline.hasExpired()) {
        received += socket.readAll();
        const qsizetype headEnd = received.indexOf("\r\n\r\n");
        if (headEnd >= 0) {
            const QByteArray head = received.left(headEnd).toLower();
            const qsizetype field = head.indexOf("content-length:");
            const qint64 length =
                field < 0 ? 0
                          : head.mid(field + 15, head.indexOf('\r', field) - field - 15).trimmed().toLongLong();
            if (received.size() >= headEnd + 4 + length)
                return received.left(headEnd + 4 + length);
        }
        if (socket.state() != QAbstractSocket::ConnectedState && socket.bytesAvailable() == 0)
            return received;
        socket.waitForReadyRead(int(qMax<qint64>(1, qMin<qint64>(100, deadline.remainingTime()))));
    }
    return received;
}

// Whether the server closes the connection within the time given, reading what it sends.
bool closedWithin(QTcpSocket &socket, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (socket.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
        socket.waitForReadyRead(int(qMax<qint64>(1, qMin<qint64>(100, deadline.remainingTime()))));
        socket.readAll();
    }
    return socket.state() != QAbstractSocket::ConnectedState;
}

QByteArray signInBody()
{
    return QByteArray::fromStdString(
        Json(
            {{"username", "admin"}, {"password", StandinProcess::password().toStdString()}, {"rememberMe", false}})
            .dump());
}

} // namespace

// Clients that send slowly, never finish, open too many connections, send without reading or
// sign in over and over: each is cut off or held to its share, and everyone else is served.
class TstStandinHostileClients : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void stalledClientsAreCutOff_data();
    void stalledClientsAreCutOff();
    void connectionsAreCapped_data();
    void connectionsAreCapped();
    void memoryStaysBounded_data();
    void memoryStaysBounded();
    void signInsWaitOffTheServingThread_data();
    void signInsWaitOffTheServingThread();
    void pagesAreBoundedInBytes();
    void bystanderIsServedDuringAttacks_data();
    void bystanderIsServedDuringAttacks();

private:
    QByteArray adminToken(const StandinProcess &server);
    // Products whose four texts are 1,000 control characters each: about 24 kB a record as
    // JSON.
    static bool createBulkyProducts(const StandinProcess &server, const QByteArray &token, int count);

    StandinProcess m_server;
    TestCertificates m_certificates;
};

void TstStandinHostileClients::initTestCase()
{
    QVERIFY(m_server.start(quickTimeOuts));
    QVERIFY(m_certificates.create());
}

QByteArray TstStandinHostileClients::adminToken(const StandinProcess &server)
{
    StandinClient client(server.origin());
    const Json reply = client.signIn(QStringLiteral("admin"), StandinProcess::password());
    return reply.contains("token") ? QByteArray::fromStdString(reply["token"].get<std::string>()) : QByteArray();
}

void TstStandinHostileClients::stalledClientsAreCutOff_data()
{
    QTest::addColumn<bool>("tls");
    QTest::addColumn<QByteArray>("first"); // sent at once
    QTest::addColumn<QByteArray>("trickle"); // then a byte of it every 200 ms
    QTest::addColumn<QString>("logged");

    const QString head = QStringLiteral("the request head took too long");
    const QString idle = QStringLiteral("idle for too long");
    QTest::newRow("head sent a byte at a time")
        << false << QByteArray("GET /api/Roles HTTP/1.1\r\n") << QByteArray(100, 'x') << head;
    QTest::newRow("silent from the start") << false << QByteArray() << QByteArray() << idle;
    QTest::newRow("silent after an answer") << false << request("GET", "/api/Roles") << QByteArray() << idle;
    QTest::newRow("body never finished")
        << false << QByteArray("POST /api/Authentication/login HTTP/1.1\r\nContent-Length: 100\r\n\r\n{\"us")
        << QByteArray() << idle;
    QTest::newRow("TLS without a hello")
        << true << QByteArray() << QByteArray() << QStringLiteral("no TLS handshake in time");
}

void TstStandinHostileClients::stalledClientsAreCutOff()
{
    QFETCH(bool, tls);
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, trickle);
    QFETCH(QString, logged);

    StandinProcess tlsServer;
    StandinProcess *server = &m_server;
    if (tls) {
        QVERIFY(tlsServer.start(quickTimeOuts
                                + QStringList{QStringLiteral("--no-demo-records"), QStringLiteral("--tls-cert"),
                                              m_certificates.serverCertificatePath(), QStringLiteral("--tls-key"),
                                              m_certificates.serverKeyPath()}));
        server = &tlsServer;
    }
    const qsizetype logBefore = server->log().size();
    std::unique_ptr<QTcpSocket> socket = connectFrom(server->origin());
    QVERIFY(socket);
    socket->write(first);
    if (first.endsWith("\r\n\r\n"))
        QVERIFY(answer(*socket).startsWith("HTTP/1.1 401 "));

    // Well within the idle time-out each time, so only the head's own time-out can end it.
    for (int sent = 0; sent < trickle.size() && socket->state() == QAbstractSocket::ConnectedState; ++sent) {
        socket->write(trickle.mid(sent, 1));
        socket->waitForBytesWritten(1000);
        QTest::qWait(200); // a client that trickles its head: the time between bytes is the point
    }
    QVERIFY(closedWithin(*socket, 10000));
    QTRY_VERIFY_WITH_TIMEOUT(server->log().mid(logBefore).contains(logged), 5000);

    // The server goes on serving.
    std::unique_ptr<QTcpSocket> next = connectFrom(server->origin());
    QVERIFY(next);
    if (!tls) {
        next->write(request("GET", "/api/Roles"));
        QVERIFY(answer(*next).startsWith("HTTP/1.1 401 "));
    }
}

void TstStandinHostileClients::connectionsAreCapped_data()
{
    QTest::addColumn<QStringList>("held"); // the source address of each connection held open
    QTest::addColumn<QString>("probe");
    QTest::addColumn<bool>("served");

    const QStringList threeFromOne = {QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.1"),
                                      QStringLiteral("127.0.0.1")};
    QTest::newRow("one more from the same address") << threeFromOne << "127.0.0.1" << false;
    QTest::newRow("another address") << threeFromOne << "127.0.0.2" << true;
    QTest::newRow("one past the total")
        << threeFromOne + QStringList{QStringLiteral("127.0.0.2")} << "127.0.0.3" << false;
}

void TstStandinHostileClients::connectionsAreCapped()
{
    QFETCH(QStringList, held);
    QFETCH(QString, probe);
    QFETCH(bool, served);

    StandinProcess server;
    QVERIFY(
        server.start({QStringLiteral("--no-demo-records"), QStringLiteral("--max-connections"),
                      QStringLiteral("4"), QStringLiteral("--max-connections-per-address"), QStringLiteral("3")}));
    std::vector<std::unique_ptr<QTcpSocket>> open;
    for (const QString &source : held) {
        open.push_back(connectFrom(server.origin(), source));
        QVERIFY(open.back());
        // Answered, so the server has surely counted it.
        open.back()->write(request("GET", "/api/Roles"));
        QVERIFY(answer(*open.back()).startsWith("HTTP/1.1 401 "));
    }

    std::unique_ptr<QTcpSocket> socket = connectFrom(server.origin(), probe);
    QVERIFY(socket);
    socket->write(request("GET", "/api/Roles"));
    const QByteArray reply = answer(*socket);
    if (served) {
        QVERIFY2(reply.startsWith("HTTP/1.1 401 "), reply.constData());
    } else {
        QVERIFY2(reply.isEmpty() || reply.startsWith("HTTP/1.1 503 "), reply.constData());
        QVERIFY(closedWithin(*socket, 5000));
    }

    // A place freed is taken again at once: the end of the old connection reaches the server
    // before the new one does, so no retry is needed.
    open.front()->abort();
    std::unique_ptr<QTcpSocket> again = connectFrom(server.origin(), held.front());
    QVERIFY(again);
    again->write(request("GET", "/api/Roles"));
    const QByteArray againReply = answer(*again);
    QVERIFY2(againReply.startsWith("HTTP/1.1 401 "), againReply.constData());
}

void TstStandinHostileClients::memoryStaysBounded_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("pages asked for and never read") << "pipelined";
    QTest::newRow("bodies held one byte short") << "bodies";
}

void TstStandinHostileClients::memoryStaysBounded()
{
    QFETCH(QString, kind);
    constexpr qint64 mib = 1024;
    StandinProcess server;
    QVERIFY(server.start({QStringLiteral("--buffer-limit"), QStringLiteral("16")}));
    const QByteArray token = adminToken(server);
    QVERIFY(!token.isEmpty());
    const qint64 pid = server.processId();
    const qint64 before = ProcessMemory::kilobytes(pid, "VmRSS");
    QVERIFY(before > 0);
    QVERIFY(ProcessMemory::resetPeak(pid));

    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    if (kind == QLatin1String("pipelined")) {
        const QByteArray page = request("POST", "/api/WorkOrderTempTimes/pagination", token,
                                        QByteArray::fromStdString(StandinClient::searchRequest(1, 1000).dump()));
        sockets.push_back(connectFrom(server.origin()));
        QVERIFY(sockets.back());
        // Read nothing: the answers back up into the server.
        sockets.back()->setReadBufferSize(4096);
        const qsizetype logBefore = server.log().size();
        sockets.back()->write(page.repeated(3000));
        // It stops taking requests from a client that does not read its answers, once the
        // socket buffers between them are full.
        const auto answered = [&] { return server.log().mid(logBefore).count(QStringLiteral("/pagination 200")); };
        qsizetype first = -1;
        for (const QDeadlineTimer deadline(15000); !deadline.hasExpired();) {
            QTest::qWait(500); // the answers stall once the buffers fill: measured as no progress over a while
            const qsizetype now = answered();
            if (now == first)
                break;
            first = now;
        }
        QVERIFY2(first >= 0 && first < 300, qPrintable(QStringLiteral("%1 pages answered").arg(first)));
    } else {
        const QByteArray head = request("POST", "/api/Authentication/login")
                                    .replace("Content-Length: 0",
                                             "Content-Length: " + QByteArray::number(1024 * 1024));
        const QByteArray body(1024 * 1024 - 1, ' ');
        for (int i = 0; i < 60; ++i) {
            sockets.push_back(connectFrom(server.origin()));
            QVERIFY(sockets.back());
            sockets.back()->write(head + body);
        }
        // Until each upload is either all sent or refused.
        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(sockets.begin(), sockets.end(),
                                             [](const std::unique_ptr<QTcpSocket> &socket) {
                                                 return socket->bytesToWrite() == 0 || socket->bytesAvailable() > 0
                                                        || socket->state() != QAbstractSocket::ConnectedState;
                                             }),
                                 20000);
        // Those past the limit were refused rather than held.
        QTRY_VERIFY_WITH_TIMEOUT(server.log().contains(QStringLiteral("the buffers of all connections are full")),
                                 10000);
    }

    const qint64 peak = ProcessMemory::kilobytes(pid, "VmHWM");
    QVERIFY2(peak - before < 64 * mib, qPrintable(QStringLiteral("peak grew by %1 kB").arg(peak - before)));

    // Given back once the clients go.
    for (auto &socket : sockets)
        socket->abort();
    // The server takes its sockets in turn: once it answers a request sent after the
    // clients went, it has seen them go, however long it waited for the processor.
    std::unique_ptr<QTcpSocket> probe = connectFrom(server.origin());
    QVERIFY(probe);
    probe->write(request("GET", "/api/Roles"));
    QVERIFY(!answer(*probe, 30000).isEmpty());
    probe.reset();
    QTRY_VERIFY2_WITH_TIMEOUT(
        ProcessMemory::kilobytes(pid, "VmRSS") - before < 16 * mib,
        qPrintable(QStringLiteral("%1 kB kept").arg(ProcessMemory::kilobytes(pid, "VmRSS") - before)), 5000);
}

void TstStandinHostileClients::signInsWaitOffTheServingThread_data()
{
    QTest::addColumn<int>("queue");
    QTest::addColumn<bool>("busyAnswers");
    QTest::newRow("all sign-ins queued") << 64 << false;
    QTest::newRow("more sign-ins than the queue") << 4 << true;
}

void TstStandinHostileClients::signInsWaitOffTheServingThread()
{
    QFETCH(int, queue);
    QFETCH(bool, busyAnswers);
    constexpr int signIns = 20;

    StandinProcess server;
    QVERIFY(server.start(
        {QStringLiteral("--no-demo-records"), QStringLiteral("--sign-in-queue"), QString::number(queue)}));
    const QByteArray token = adminToken(server);
    QVERIFY(!token.isEmpty());

    std::vector<std::unique_ptr<QTcpSocket>> signing;
    for (int i = 0; i < signIns; ++i) {
        signing.push_back(connectFrom(server.origin()));
        QVERIFY(signing.back());
        signing.back()->write(request("POST", "/api/Authentication/login", {}, signInBody()));
        signing.back()->flush();
    }
    // Lets the server read them all before the next request; no timing is measured. Its reading
    // cannot be seen from here, and read late, the next request would pass without a queue.
    QTest::qWait(100);

    std::unique_ptr<QTcpSocket> other = connectFrom(server.origin());
    QVERIFY(other);
    other->write(request("GET", "/api/User", token));
    QVERIFY(answer(*other).startsWith("HTTP/1.1 200 "));
    int answeredBefore = 0;
    for (auto &socket : signing) {
        socket->waitForReadyRead(0);
        if (socket->bytesAvailable() > 0 && socket->peek(13) == "HTTP/1.1 200 ")
            ++answeredBefore;
    }
    // Password checks take far longer than a page; hashed on the serving thread, every sign-in
    // sent first would have been answered first.
    QVERIFY2(answeredBefore < signIns / 2, qPrintable(QStringLiteral("%1 answered first").arg(answeredBefore)));

    int signedIn = 0;
    int busy = 0;
    for (auto &socket : signing) {
        const QByteArray reply = answer(*socket, 30000);
        signedIn += reply.startsWith("HTTP/1.1 200 ") ? 1 : 0;
        if (reply.startsWith("HTTP/1.1 503 ")) {
            ++busy;
            QVERIFY(reply.contains("The service is busy; try again shortly."));
        }
    }
    QCOMPARE(signedIn + busy, signIns);
    QVERIFY(signedIn >= qMin(queue, signIns));
    QCOMPARE(busy > 0, busyAnswers);
}

bool TstStandinHostileClients::createBulkyProducts(const StandinProcess &server, const QByteArray &token,
                                                   int count)
{
    StandinClient client(server.origin());
    client.setToken(QString::fromLatin1(token));
    const std::string controls(1000, '\x01');
    for (int i = 0; i < count; ++i) {
        const StandinClient::Reply reply = client.post(
            QStringLiteral("/api/Products"),
            {{"name", controls}, {"description", controls}, {"tags", controls}, {"slug", controls}});
        if (reply.status != 200)
            return false;
    }
    return true;
}

void TstStandinHostileClients::pagesAreBoundedInBytes()
{
    StandinProcess server;
    QVERIFY(server.start({QStringLiteral("--no-demo-records")}));
    const QByteArray token = adminToken(server);
    QVERIFY(createBulkyProducts(server, token, 200));
    StandinClient client(server.origin());
    client.setToken(QString::fromLatin1(token));

    const StandinClient::Reply under = client.post(QStringLiteral("/api/Products/pagination"),
                                                   StandinClient::searchRequest(1, 60));
    QCOMPARE(under.status, 200);
    QCOMPARE(under.json()["items"].size(), size_t(60));
    const StandinClient::Reply over = client.post(QStringLiteral("/api/Products/pagination"),
                                                  StandinClient::searchRequest(1, 1000));
    QCOMPARE(over.status, 413);
    QCOMPARE(over.errorMessage(), QStringLiteral("The page is too large to send; ask for fewer records a page."));
}

void TstStandinHostileClients::bystanderIsServedDuringAttacks_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("attackers");
    QTest::addColumn<int>("requestsEach");
    QTest::addColumn<QString>("bufferLimit"); // MiB, empty for the default
    // The slowest answer the bystander may wait for: behind each unread page asked first, the
    // serving thread makes up to 2 MiB before it refuses one.
    QTest::addColumn<int>("slowestMs");

    // 40 pages of 4.8 MB, all unread, and 40 of 1.5 MB against buffers of 4 MiB.
    QTest::newRow("pages past the byte bound, never read") << "pages:1000" << 40 << 1 << "16" << 5000;
    QTest::newRow("pages under the byte bound, never read") << "pages:60" << 40 << 1 << "4" << 5000;
    QTest::newRow("wrong current passwords") << "change-password" << 8 << 10 << "" << 1000;
    QTest::newRow("accounts created") << "create-account" << 4 << 5 << "" << 1000;
    QTest::newRow("deeply nested bodies") << "nested" << 16 << 2 << "" << 1000;
}

// Each attack is bounded in requests and sent to loopback only; a bystander asks for its user
// and a page of processing times the whole while, and must be answered, and soon, throughout.
void TstStandinHostileClients::bystanderIsServedDuringAttacks()
{
    QFETCH(QString, kind);
    QFETCH(int, attackers);
    QFETCH(int, requestsEach);
    QFETCH(QString, bufferLimit);
    QFETCH(int, slowestMs);
    constexpr qint64 mib = 1024;
    constexpr qint64 medianLimitMs = 200;
    constexpr int attackLimitMs = 20000;

    StandinProcess server;
    QVERIFY(server.start(bufferLimit.isEmpty() ? QStringList()
                                               : QStringList{QStringLiteral("--buffer-limit"), bufferLimit}));
    const QByteArray token = adminToken(server);
    QVERIFY(!token.isEmpty());
    const bool pages = kind.startsWith(QLatin1String("pages:"));
    if (pages)
        QVERIFY(createBulkyProducts(server, token, 200));

    const auto attack = [&](int attacker, int index) -> QByteArray {
        if (pages)
            return request("POST", "/api/Products/pagination", token,
                           QByteArray::fromStdString(
                               StandinClient::searchRequest(1, kind.section(QLatin1Char(':'), 1).toInt()).dump()));
        if (kind == QLatin1String("change-password"))
            return request("POST", "/api/User/changePassword", token,
                           R"({"currentPassword":"Wrong-pass-0!","newPassword":"Changed-pass-1!",)"
                           R"("conformPassword":"Changed-pass-1!"})");
        if (kind == QLatin1String("create-account"))
            return request(
                "POST", "/api/Users/api/users", token,
                QByteArray::fromStdString(
                    Json({{"username", QStringLiteral("flood.%1.%2").arg(attacker).arg(index).toStdString()},
                          {"password", "Flood-pass-1!"},
                          {"conformPassword", "Flood-pass-1!"},
                          {"role", "Guest"},
                          {"companyId", "1"}})
                        .dump()));
        return request("POST", "/api/Authentication/login", {}, QByteArray(1024 * 1024, '['));
    };

    const qint64 pid = server.processId();
    const qint64 before = ProcessMemory::kilobytes(pid, "VmRSS");
    QVERIFY(ProcessMemory::resetPeak(pid));
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    for (int attacker = 0; attacker < attackers; ++attacker) {
        sockets.push_back(connectFrom(server.origin()));
        QVERIFY(sockets.back());
        if (pages)
            sockets.back()->setReadBufferSize(4096);
        for (int i = 0; i < requestsEach; ++i)
            sockets.back()->write(attack(attacker, i));
    }
    // The answers the attackers read tell when the attack is over; those that never read are
    // given a fixed time.
    const auto attackAnswered = [&] {
        if (pages)
            return false;
        return std::all_of(sockets.begin(), sockets.end(), [&](const std::unique_ptr<QTcpSocket> &socket) {
            return socket->peek(socket->bytesAvailable()).count("HTTP/1.1 ") >= requestsEach
                   || socket->state() != QAbstractSocket::ConnectedState;
        });
    };

    std::unique_ptr<QTcpSocket> bystander = connectFrom(server.origin());
    QVERIFY(bystander);
    const QByteArray asks[] = {request("GET", "/api/User", token),
                               request("POST", "/api/WorkOrderTempTimes/pagination", token,
                                       QByteArray::fromStdString(StandinClient::searchRequest(1, 10).dump()))};
    std::vector<qint64> waitedMs;
    const QDeadlineTimer attackTime(pages ? 3000 : attackLimitMs);
    while (!attackTime.hasExpired() && !attackAnswered() && waitedMs.size() < 2000) {
        QElapsedTimer clock;
        clock.start();
        bystander->write(asks[waitedMs.size() % 2]);
        QByteArray received;
        qsizetype end = -1;
        for (const QDeadlineTimer deadline(10000); end < 0 && !deadline.hasExpired();) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            received += bystander->readAll();
            const qsizetype headEnd = received.indexOf("\r\n\r\n");
            const qsizetype field = received.toLower().indexOf("content-length:");
            if (headEnd >= 0 && field >= 0 && field < headEnd) {
                const qint64 length =
                    received.mid(field + 15, received.indexOf('\r', field) - field - 15).trimmed().toLongLong();
                if (received.size() >= headEnd + 4 + length)
                    end = headEnd + 4 + length;
            }
        }
        QVERIFY2(received.startsWith("HTTP/1.1 200 "), received.left(200).constData());
        waitedMs.push_back(clock.elapsed());
    }
    // The bystander stops asking after its count or time; on a busy machine the attack's last
    // answers may come later, and only the bystander's waits are what is measured.
    QTRY_VERIFY2_WITH_TIMEOUT(pages || attackAnswered(), "the attack was not answered in time", 60000);
    QVERIFY(!waitedMs.empty());
    std::sort(waitedMs.begin(), waitedMs.end());
    const qint64 median = waitedMs[waitedMs.size() / 2];
    QVERIFY2(median < medianLimitMs && waitedMs.back() < slowestMs,
             qPrintable(QStringLiteral("%1 answers, median %2 ms, slowest %3 ms")
                            .arg(waitedMs.size())
                            .arg(median)
                            .arg(waitedMs.back())));

    const qint64 peak = ProcessMemory::kilobytes(pid, "VmHWM");
    if (pages)
        QVERIFY2(peak - before < 24 * mib, qPrintable(QStringLiteral("peak grew by %1 kB").arg(peak - before)));
}

QTEST_MAIN(TstStandinHostileClients)
#include "tst_standin_hostile_clients.moc"
