#pragma once

#include <QString>

#include <stdexcept>

// Raised by the item operations of a list controller for a key that is already
// known ("Item already exists") or not stored ("Item not found").
class TListArgumentError : public std::invalid_argument
{
public:
    TListArgumentError(QString name, QString message, QString value);

    const QString &name() const { return m_name; }
    const QString &message() const { return m_message; }
    const QString &value() const { return m_value; }

private:
    QString m_name;
    QString m_message;
    QString m_value;
};
