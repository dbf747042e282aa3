#pragma once

#include "core/gated_connection.h"

#include <QSslConfiguration>
#include <QTcpServer>

#include <optional>

// The listening socket handed to the HTTP server: each accepted client is relayed through a
// GatedConnection, and the server is given the far end of that relay instead of the client.
class GatedTcpServer : public QTcpServer
{
    Q_OBJECT

public:
    // The dynamic property of a relayed socket that names the client's address.
    static constexpr char peerAddressProperty[] = "standinPeerAddress";

    GatedTcpServer(GatedConnection::Limits limits, std::optional<QSslConfiguration> tls,
                   QObject *parent = nullptr);

protected:
    void incomingConnection(qintptr handle) override;

private:
    GatedConnection::Limits m_limits;
    std::optional<QSslConfiguration> m_tls;
};
