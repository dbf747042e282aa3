#pragma once

#include "core/json.h"

#include <QString>

#include <optional>

// Reads the fields of a request body; a field of the wrong kind answers 400.
class BodyReader
{
public:
    explicit BodyReader(const Json &body) : m_body(body) {}

    bool has(const char *key) const;
    // A text that must be present and not blank.
    QString requiredText(const char *key) const;
    // A text or null; absent and null both give nothing.
    std::optional<QString> optionalText(const char *key) const;
    // A text, "" when absent or null.
    QString text(const char *key) const;
    double number(const char *key) const;
    std::optional<double> optionalNumber(const char *key) const;
    qint64 integer(const char *key) const;
    bool boolean(const char *key, bool fallback) const;
    const Json &array(const char *key) const;

private:
    const Json *find(const char *key) const;

    const Json &m_body;
};
