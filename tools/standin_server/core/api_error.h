#pragma once

#include <QString>

#include <stdexcept>

// Thrown by a handler to answer with an error body; the server turns it into the reply.
class ApiError : public std::runtime_error
{
public:
    ApiError(int status, const QString &message, const QString &tag);

    int status() const { return m_status; }
    const QString &message() const { return m_message; }
    const QString &tag() const { return m_tag; }

    static ApiError badRequest(const QString &message);
    static ApiError notFound(const QString &what);
    static ApiError conflict(const QString &message);
    static ApiError forbidden(const QString &message);

private:
    int m_status;
    QString m_message;
    QString m_tag;
};
