#pragma once

#include "standin_server/standin_process.h"

#include <QByteArray>
#include <QString>
#include <QTcpSocket>

#include <memory>
#include <vector>

// One kind of hostile load on a stand-in of its own, with a bystander that asks for its user
// and a page of processing times meanwhile. Shared by the test that the bystander is served
// and the bench that measures how long it waits.
class HostileAttack
{
public:
    struct Kind
    {
        const char *name;
        QString kind; // "pages:<page size>", "change-password", "create-account" or "nested"
        int attackers;
        int requestsEach;
        QString bufferLimit; // MiB, empty for the default
    };
    // Every kind, in a fixed order the bench indexes by.
    static const std::vector<Kind> &kinds();

    static QByteArray request(const QByteArray &method, const QByteArray &path, const QByteArray &token = {},
                              const QByteArray &body = {});

    explicit HostileAttack(Kind kind);

    // Starts the server and signs in; for pages, creates records large enough to pass the byte bound.
    bool prepare();
    // Opens the attackers' connections and sends all their requests.
    bool launch();
    // Whether every attacker has been answered or cut off; never for pages, which are not read.
    bool answered() const;
    // Attacks whose answers are never read end after this fixed window instead.
    bool pages() const;
    int windowMs() const;

    bool connectBystander();
    // Sends the bystander's next ask and waits up to timeoutMs for the whole answer.
    QByteArray ask(int timeoutMs);

    StandinProcess &server() { return m_server; }

private:
    QByteArray attackRequest(int attacker, int index) const;

    Kind m_kind;
    StandinProcess m_server;
    QByteArray m_token;
    std::vector<std::unique_ptr<QTcpSocket>> m_attackers;
    std::unique_ptr<QTcpSocket> m_bystander;
    int m_asked = 0;
};
