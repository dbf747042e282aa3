#pragma once

#include <QString>

#include <stdexcept>

// A statement the database refused; a constraint failure means the request conflicts with
// records already stored.
class SqlFailure : public std::runtime_error
{
public:
    explicit SqlFailure(const QString &text);
    bool isConstraint() const;
};
