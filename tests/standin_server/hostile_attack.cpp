/*
 * Puts concurrent load on a server process it owns and times nothing itself: callers read the
 * effect from the answers to one extra connection. prepare() must succeed first, since it yields
 * the address and token that later requests use; launch() then queues the load, and
 * connectBystander() has to succeed before ask(). The sockets live in the calling thread and move
 * bytes only while its event loop turns, which ask() does as it waits. answered() merely looks at
 * what has arrived by then.
 */
#include "standin_server/hostile_attack.h"

#include "standin_server/standin_client.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <algorithm>

using Json = StandinClient::Json;

namespace {

// Blocks for up to five seconds and returns null on failure, so callers must test the pointer
// before writing.
std::unique_ptr<QTcpSocket> connectTo(const QUrl &origin)
{
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(origin.host(), quint16(origin.port()));
    if (!socket->waitForConnected(5000))
        return nullptr;
    return socket;
}

} // namespace

// Built on the first call and kept for the whole run, so the returned reference stays valid.
const std::vector<HostileAttack::Kind> &HostileAttack::kinds()
{
    // 40 pages of 4.8 MB, all unread, and 40 of 1.5 MB against buffers of 4 MiB.
    static const std::vector<Kind> all = {
        {"pages past the byte bound, never read", QStringLiteral("pages:1000"), 40, 1, QStringLiteral("16")},
        {"pages under the byte bound, never read", QStringLiteral("pages:60"), 40, 1, QStringLiteral("4")},
        {"wrong current passwords", QStringLiteral("change-password"), 8, 10, {}},
        {"accounts created", QStringLiteral("create-account"), 4, 5, {}},
        {"deeply nested bodies", QStringLiteral("nested"), 16, 2, {}},
    };
    return all;
}

// Content-Length counts bytes of the body as given. An empty token leaves out the Authorization
// header, as the login request needs.
QByteArray HostileAttack::request(const QByteArray &method, const QByteArray &path, const QByteArray &token,
                                  const QByteArray &body)
{
    QByteArray head = method + ' ' + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    if (!token.isEmpty())
        head += "Authorization: Bearer " + token + "\r\n";
    // A POST without a body still announces length 0. Requests follow one another on the same
    // connection, so each must show where it ends.
    if (!body.isEmpty() || method != "GET")
        head += "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n";
    return head + "\r\n" + body;
}

HostileAttack::HostileAttack(Kind kind) : m_kind(std::move(kind)) {}

bool HostileAttack::pages() const
{
    return m_kind.kind.startsWith(QLatin1String("pages:"));
}

int HostileAttack::windowMs() const
{
    // Long enough that a loaded machine still answers the bystander several times.
    return pages() ? 10000 : 20000;
}

// Gives up at the first failure and leaves a started server to the destructor of m_server.
bool HostileAttack::prepare()
{
    if (!m_server.start(m_kind.bufferLimit.isEmpty()
                            ? QStringList()
                            : QStringList{QStringLiteral("--buffer-limit"), m_kind.bufferLimit}))
        return false;
    StandinClient client(m_server.origin());
    const Json reply = client.signIn(QStringLiteral("admin"), StandinProcess::password());
    // contains() is false for anything but a JSON object, so an unreadable or missing reply also
    // ends here.
    if (!reply.contains("token"))
        return false;
    m_token = QByteArray::fromStdString(reply["token"].get<std::string>());
    if (!pages())
        return true;
    // Four texts of 1,000 control characters each: about 24 kB a record as JSON.
    client.setToken(QString::fromLatin1(m_token));
    const std::string controls(1000, '\x01');
    // These 200 records alone fill a page of 1,000 only to 200 x 24 kB = 4.8 MB, while a page of
    // 60 takes 60 x 24 kB, about 1.44 MB.
    for (int i = 0; i < 200; ++i) {
        if (client
                .post(QStringLiteral("/api/Products"),
                      {{"name", controls}, {"description", controls}, {"tags", controls}, {"slug", controls}})
                .status
            != 200)
            return false;
    }
    return true;
}

QByteArray HostileAttack::attackRequest(int attacker, int index) const
{
    // The page size is the text after the colon: "pages:60" gives 60.
    if (pages())
        return request(
            "POST", "/api/Products/pagination", m_token,
            QByteArray::fromStdString(
                StandinClient::searchRequest(1, m_kind.kind.section(QLatin1Char(':'), 1).toInt()).dump()));
    if (m_kind.kind == QLatin1String("change-password"))
        return request("POST", "/api/User/changePassword", m_token,
                       R"({"currentPassword":"Wrong-pass-0!","newPassword":"Changed-pass-1!",)"
                       R"("conformPassword":"Changed-pass-1!"})");
    // Attacker and index make each name unique within a run: 4 attackers with 5 requests give
    // flood.0.0 to flood.3.4, so no request repeats a name.
    if (m_kind.kind == QLatin1String("create-account"))
        return request(
            "POST", "/api/Users/api/users", m_token,
            QByteArray::fromStdString(
                Json({{"username", QStringLiteral("flood.%1.%2").arg(attacker).arg(index).toStdString()},
                      {"password", "Flood-pass-1!"},
                      {"conformPassword", "Flood-pass-1!"},
                      {"role", "Guest"},
                      {"companyId", "1"}})
                    .dump()));
    // Any other kind ends here. Each of the 1,048,576 brackets opens an array that is never
    // closed, and login is asked without a token.
    return request("POST", "/api/Authentication/login", {}, QByteArray(1024 * 1024, '['));
}

// The requests are queued back to back without waiting for answers. For pages the 4096-byte read
// limit is essential: with Qt's default of no limit, the event loop would pull the answers into
// client memory and relieve the server, even though nobody reads them.
bool HostileAttack::launch()
{
    for (int attacker = 0; attacker < m_kind.attackers; ++attacker) {
        m_attackers.push_back(connectTo(m_server.origin()));
        // A failed connection leaves a null entry behind, so answered() may be called only after
        // launch() returned true.
        if (!m_attackers.back())
            return false;
        // Attackers asking for pages read nothing: the answers back up into the server.
        if (pages())
            m_attackers.back()->setReadBufferSize(4096);
        for (int i = 0; i < m_kind.requestsEach; ++i)
            m_attackers.back()->write(attackRequest(attacker, i));
    }
    return true;
}

bool HostileAttack::answered() const
{
    if (pages())
        return false;
    // Peeking leaves the bytes in the socket, so each call counts the status lines of all answers
    // so far. A closed connection counts as done, however few answers it got. Before launch() the
    // list is empty and the result is true.
    return std::all_of(m_attackers.begin(), m_attackers.end(), [this](const std::unique_ptr<QTcpSocket> &socket) {
        return socket->peek(socket->bytesAvailable()).count("HTTP/1.1 ") >= m_kind.requestsEach
               || socket->state() != QAbstractSocket::ConnectedState;
    });
}

bool HostileAttack::connectBystander()
{
    m_bystander = connectTo(m_server.origin());
    return m_bystander != nullptr;
}

// Requests alternate by m_asked: the first, third and fifth ask for the user, the others for a
// page of ten. On timeout the bytes received so far are returned, possibly none, so the caller
// must check for a complete answer.
QByteArray HostileAttack::ask(int timeoutMs)
{
    m_bystander->write(m_asked++ % 2 == 0
                           ? request("GET", "/api/User", m_token)
                           : request("POST", "/api/WorkOrderTempTimes/pagination", m_token,
                                     QByteArray::fromStdString(StandinClient::searchRequest(1, 10).dump())));
    QByteArray received;
    for (const QDeadlineTimer deadline(timeoutMs); !deadline.hasExpired();) {
        // The attackers' sockets are served by the same loop.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        received += m_bystander->readAll();
        const qsizetype headEnd = received.indexOf("\r\n\r\n");
        // Header names may come in any case. Lowering a copy keeps the offsets usable in the
        // original bytes.
        const qsizetype field = received.toLower().indexOf("content-length:");
        // The field must lie before the blank line, or the same words in a body would be taken for
        // the header. An answer without the field runs until the deadline.
        if (headEnd >= 0 && field >= 0 && field < headEnd) {
            // 15 is the length of "content-length:". For "Content-Length: 42" the slice up to the
            // carriage return is " 42", trimmed to 42.
            const qint64 length =
                received.mid(field + 15, received.indexOf('\r', field) - field - 15).trimmed().toLongLong();
            if (received.size() >= headEnd + 4 + length)
                return received.left(headEnd + 4 + length);
        }
    }
    return received;
}
