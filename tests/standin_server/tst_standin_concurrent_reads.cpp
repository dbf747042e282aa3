#include "auth/authenticator.h"
#include "auth/token_service.h"
#include "core/paged_query.h"
#include "core/standin_http_server.h"
#include "storage/database.h"
#include "storage/read_workers.h"

#include <QDeadlineTimer>
#include <QPointer>
#include <QSemaphore>
#include <QTcpSocket>
#include <QThread>
#include <QtTest>

#include <memory>
#include <vector>

using Json = nlohmann::ordered_json;

namespace {

// A stand-in in this process over a fresh database, with routes of its own: a read that waits
// until the test lets it go, a write, and a list paged as the service's lists are.
class ConcurrentStandin
{
public:
    explicit ConcurrentStandin(int readThreads)
    {
        m_database = std::make_unique<Database>(m_dir.filePath(QStringLiteral("standin.sqlite")));
        m_tokens = std::make_unique<TokenService>(QByteArray(32, 'k'), 3600);
        m_authenticator = std::make_unique<Authenticator>(m_database->sql(), *m_tokens);
        addRoutes();
        m_readers = std::make_unique<ReadWorkers>(*m_database, readThreads);
        m_server = std::make_unique<StandinHttpServer>(m_router, *m_authenticator, m_readers.get());
        m_port = m_server->start(QHostAddress::LocalHost, 0, std::nullopt);
    }

    quint16 port() const { return m_port; }
    ReadWorkers &readers() { return *m_readers; }
    QSemaphore &entered() { return m_entered; }
    QSemaphore &proceed() { return m_proceed; }
    // The threads the waiting reads ran on.
    QList<QPointer<QThread>> readThreads()
    {
        const QMutexLocker lock(&m_mutex);
        return m_readThreads;
    }

    // Ends the server and its readers as the stand-in's own end does: the server first.
    void shutDown()
    {
        m_server.reset();
        m_readers.reset();
    }

private:
    void addRoutes()
    {
        const Sql &sql = m_database->sql();
        const auto probe = [&sql] {
            return sql.scalar(QStringLiteral("SELECT value FROM settings WHERE key = 'probe'")).toString();
        };
        RouteOptions open = RouteOptions::reading();
        open.requiresToken = false;
        // Reads the probe, waits, and reads it again: both within one snapshot.
        m_router.add(
            QStringLiteral("GET"), QStringLiteral("/slow"),
            [this, probe](ApiRequest &) {
                const QString before = probe();
                {
                    const QMutexLocker lock(&m_mutex);
                    m_readThreads.append(QThread::currentThread());
                }
                m_entered.release();
                const bool released = m_proceed.tryAcquire(1, 10000);
                return HttpReply::json(
                    {{"before", before.toStdString()}, {"after", probe().toStdString()}, {"released", released}});
            },
            open);
        RouteOptions listing = open;
        listing.readsBody = true;
        m_router.add(
            QStringLiteral("POST"), QStringLiteral("/probes"),
            [&sql](ApiRequest &request) {
                PagedQuery query(sql, QStringLiteral("key, value"), QStringLiteral("FROM settings"));
                query.where(QStringLiteral("key LIKE 'probe-%'")).sortBy({}, QStringLiteral("key"));
                return query.answer(request, [](const QSqlQuery &row) {
                    return Json(row.value(QStringLiteral("key")).toString().toStdString());
                });
            },
            listing);
        RouteOptions writing;
        writing.requiresToken = false;
        m_router.add(
            QStringLiteral("PUT"), QStringLiteral("/probe/{value}"),
            [&sql](ApiRequest &request) {
                sql.run(QStringLiteral("INSERT OR REPLACE INTO settings (key, value) VALUES ('probe', ?)"),
                        {request.param(QStringLiteral("value"))});
                sql.run(QStringLiteral("INSERT OR REPLACE INTO settings (key, value) VALUES (?, 1)"),
                        {QStringLiteral("probe-") + request.param(QStringLiteral("value"))});
                return HttpReply::noContent();
            },
            writing);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_database;
    std::unique_ptr<TokenService> m_tokens;
    std::unique_ptr<Authenticator> m_authenticator;
    Router m_router;
    std::unique_ptr<ReadWorkers> m_readers;
    std::unique_ptr<StandinHttpServer> m_server;
    quint16 m_port = 0;
    QSemaphore m_entered;
    QSemaphore m_proceed;
    QMutex m_mutex;
    QList<QPointer<QThread>> m_readThreads;
};

std::unique_ptr<QTcpSocket> connectTo(quint16 port)
{
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QHostAddress::LocalHost, port);
    if (!socket->waitForConnected(5000))
        return nullptr;
    return socket;
}

void send(QTcpSocket &socket, const QByteArray &method, const QByteArray &path, const QByteArray &body = {})
{
    QByteArray head = method + ' ' + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    if (method != "GET")
        head += "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n";
    socket.write(head + "\r\n" + body);
}

// One whole answer, or what came of it in time; the server runs in this same loop.
QByteArray answer(QTcpSocket &socket, int timeoutMs = 10000)
{
    QByteArray received;
    for (const QDeadlineTimer deadline(timeoutMs); !deadline.hasExpired();) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        received += socket.readAll();
        const qsizetype headEnd = received.indexOf("\r\n\r\n");
        if (headEnd < 0)
            continue;
        const QByteArray head = received.left(headEnd).toLower();
        const qsizetype field = head.indexOf("content-length:");
        const qint64 length =
            field < 0 ? 0 : head.mid(field + 15, head.indexOf('\r', field) - field - 15).trimmed().toLongLong();
        if (received.size() >= headEnd + 4 + length)
            return received.left(headEnd + 4 + length);
    }
    return received;
}

Json body(const QByteArray &response)
{
    return Json::parse(response.mid(response.indexOf("\r\n\r\n") + 4).toStdString(), nullptr, false);
}

bool waitFor(QSemaphore &semaphore, int count)
{
    return QTest::qWaitFor([&] { return semaphore.available() >= count; }, 10000);
}

} // namespace

// Reads answered on reader threads beside the one that writes.
class TstStandinConcurrentReads : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void readsOverlapAndWritesPassThem();
    void readAfterWriteSeesIt_data();
    void readAfterWriteSeesIt();
    void shutDownWhileReadsRun();
};

void TstStandinConcurrentReads::init()
{
    // A thread destroyed while it runs, or a connection removed while in use, warns.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

// Two reads that wait are both under way at once; a write is answered while they wait, and
// neither sees it, each reading one snapshot.
void TstStandinConcurrentReads::readsOverlapAndWritesPassThem()
{
    ConcurrentStandin standin(2);
    QVERIFY(standin.port() != 0);
    auto writer = connectTo(standin.port());
    QVERIFY(writer);
    send(*writer, "PUT", "/probe/old");
    QVERIFY(answer(*writer).startsWith("HTTP/1.1 204 "));

    std::vector<std::unique_ptr<QTcpSocket>> readers;
    for (int i = 0; i < 2; ++i) {
        readers.push_back(connectTo(standin.port()));
        QVERIFY(readers.back());
        send(*readers.back(), "GET", "/slow");
    }
    QVERIFY2(waitFor(standin.entered(), 2), "the second read waited for the first");

    send(*writer, "PUT", "/probe/new");
    QVERIFY(answer(*writer).startsWith("HTTP/1.1 204 "));

    standin.proceed().release(2);
    for (auto &reader : readers) {
        const QByteArray reply = answer(*reader);
        QVERIFY2(reply.startsWith("HTTP/1.1 200 "), reply.constData());
        QCOMPARE(body(reply), Json({{"before", "old"}, {"after", "old"}, {"released", true}}));
    }
    const QList<QPointer<QThread>> threads = standin.readThreads();
    QCOMPARE(threads.size(), 2);
    QVERIFY(threads.at(0) != threads.at(1));
    QVERIFY(!threads.contains(QThread::currentThread()));
}

void TstStandinConcurrentReads::readAfterWriteSeesIt_data()
{
    QTest::addColumn<int>("readThreads");
    QTest::addColumn<bool>("sameConnection");
    // One reader keeps the list's keys from one page to the next: only a commit it notices
    // makes it walk the list again.
    QTest::newRow("one reader, one connection") << 1 << true;
    QTest::newRow("one reader, a connection each") << 1 << false;
    QTest::newRow("several readers, one connection") << 4 << true;
    QTest::newRow("several readers, a connection each") << 4 << false;
}

void TstStandinConcurrentReads::readAfterWriteSeesIt()
{
    QFETCH(int, readThreads);
    QFETCH(bool, sameConnection);
    ConcurrentStandin standin(readThreads);
    QVERIFY(standin.port() != 0);
    auto writer = connectTo(standin.port());
    QVERIFY(writer);

    const QByteArray page = R"({"pageNumber":1,"pageSize":100})";
    for (int written = 1; written <= 12; ++written) {
        const QByteArray value = QByteArray::number(100 + written);
        send(*writer, "PUT", "/probe/" + value);
        QVERIFY(answer(*writer).startsWith("HTTP/1.1 204 "));

        std::unique_ptr<QTcpSocket> own = sameConnection ? nullptr : connectTo(standin.port());
        QTcpSocket &reader = sameConnection ? *writer : *own;
        send(reader, "POST", "/probes", page);
        const Json list = body(answer(reader));
        QCOMPARE(list.value("totalCount", -1), written);
        QCOMPARE(list["items"].back(), Json("probe-" + value.toStdString()));
    }
}

// Reads under way when the stand-in ends finish and are not answered; reads still waiting
// for a reader never start; the reader threads end and their connections close.
void TstStandinConcurrentReads::shutDownWhileReadsRun()
{
    auto standin = std::make_unique<ConcurrentStandin>(2);
    QVERIFY(standin->port() != 0);
    std::vector<std::unique_ptr<QTcpSocket>> readers;
    for (int i = 0; i < 4; ++i) {
        readers.push_back(connectTo(standin->port()));
        QVERIFY(readers.back());
        send(*readers.back(), "GET", "/slow");
    }
    QVERIFY(waitFor(standin->entered(), 2));
    // Let the running reads go only once the readers are being stopped.
    QSemaphore &proceed = standin->proceed();
    std::unique_ptr<QThread> releaser(QThread::create([&proceed] {
        QThread::msleep(100);
        proceed.release(4);
    }));
    releaser->start();
    const QList<QPointer<QThread>> threads = standin->readThreads();
    standin->shutDown();
    releaser->wait();

    QCOMPARE(threads.size(), 2);
    for (const QPointer<QThread> &thread : threads)
        QVERIFY2(thread.isNull(), "a reader thread outlived the stand-in");
    // The two that waited for a reader never ran.
    QCOMPARE(standin->entered().available(), 2);
    QCOMPARE(standin->proceed().available(), 2);
    QTest::qWait(50);
    for (auto &reader : readers)
        QVERIFY(!reader->readAll().startsWith("HTTP/1.1 200 "));
    standin.reset();
}

QTEST_MAIN(TstStandinConcurrentReads)
#include "tst_standin_concurrent_reads.moc"
