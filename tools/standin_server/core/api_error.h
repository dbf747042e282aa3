#pragma once

#include <QString>
#include <QStringList>

#include <stdexcept>

// Thrown by a handler to answer with an error body; the server turns it into the reply.
class ApiError : public std::runtime_error
{
public:
    ApiError(int status, const QString &message, const QString &tag);
    // One error entry per message, in this order.
    ApiError(int status, const QStringList &messages, const QString &tag);

    int status() const { return m_status; }
    const QString &message() const { return m_messages.first(); }
    const QStringList &messages() const { return m_messages; }
    const QString &tag() const { return m_tag; }

    static ApiError badRequest(const QString &message);
    static ApiError notFound(const QString &what);
    static ApiError conflict(const QString &message);
    static ApiError forbidden(const QString &message);

private:
    int m_status;
    QStringList m_messages;
    QString m_tag;
};
