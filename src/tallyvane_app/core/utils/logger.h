#pragma once

#include <QLoggingCategory>
#include <QString>

#include <exception>

Q_DECLARE_LOGGING_CATEGORY(lcApp)

// The application's console logger: error entries carry a message and the error,
// information entries a message.
class Logger
{
public:
    void e(const QString &message, const QString &error = {}) const;
    void e(const QString &message, const std::exception &error) const;
    void i(const QString &message) const;
};

inline const Logger logger;
