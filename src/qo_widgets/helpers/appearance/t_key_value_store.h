#pragma once

#include <QString>

#include <optional>

// The slice of a preference store the toolkit needs for its appearance choices; the
// application adapts its own store to it.
class TKeyValueStore
{
public:
    virtual ~TKeyValueStore() = default;

    virtual std::optional<QString> getString(const QString &key) const = 0;
    virtual std::optional<bool> getBool(const QString &key) const = 0;
    // False when the value could not be persisted.
    virtual bool setString(const QString &key, const QString &value) = 0;
    virtual bool setBool(const QString &key, bool value) = 0;
};
