#pragma once

#include "core/utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <stdexcept>

// Conversions between the API's ISO-8601 texts, local date-times, the text-field
// form "dd/MM/yyyy HH:mm" and the display form "dd-MM-yyyy hh:mm AM".
class DateTimeHelper
{
public:
    static inline const QString textFieldPattern = QStringLiteral("dd/MM/yyyy HH:mm");
    static inline const QString textFieldPlaceholder = QStringLiteral("DD/MM/YYYY HH:MM");

    static QString toTextFieldValue(const QDateTime &value);
    static std::optional<QDateTime> fromTextFieldValue(const std::optional<QString> &text);
    static std::optional<QString> parseOptionalIsoString(const Json &value);

    // Throws std::invalid_argument for a text that is not ISO-8601.
    static QDateTime utcStringToDateTime(const QString &text);
    static QString utcStringToFormattedDate(const QString &text);

    static QString formattedDate(const std::optional<QDateTime> &value);

    // Throws std::out_of_range outside the representable range.
    static QDateTime secondsToDateTime(qint64 seconds);

    // The wire form of an instant: UTC, "yyyy-MM-ddTHH:mm:ss.zzzZ".
    static QString toUtcIsoString(const QDateTime &value);
};
