#pragma once

#include "core/json.h"
#include "core/wire_time.h"

#include <QString>

#include <limits>
#include <optional>

// Reads the fields of a request body; a field of the wrong kind, a text over the length limit
// or a number out of range answers 400.
class BodyReader
{
public:
    // Far above anything typed into the client's one-line fields, far below what a page of
    // records could carry without growing out of bounds.
    static constexpr qsizetype maxTextLength = 1000;

    explicit BodyReader(const Json &body) : m_body(body) {}

    bool has(const char *key) const;
    // A text that must be present and not blank.
    QString requiredText(const char *key) const;
    // A text or null; absent and null both give nothing.
    std::optional<QString> optionalText(const char *key) const;
    // An ISO 8601 time that must be present.
    WireTime requiredTime(const char *key) const;
    // An ISO 8601 time; absent, null and blank give nothing.
    std::optional<WireTime> optionalTime(const char *key) const;
    // A text, "" when absent or null.
    QString text(const char *key) const;
    // A finite number.
    double number(const char *key) const;
    std::optional<double> optionalNumber(const char *key) const;
    // A whole number from min to max.
    qint64 integer(const char *key, qint64 min = std::numeric_limits<qint64>::min(),
                   qint64 max = std::numeric_limits<qint64>::max()) const;
    bool boolean(const char *key, bool fallback) const;
    const Json &array(const char *key) const;

private:
    const Json *find(const char *key) const;

    const Json &m_body;
};
