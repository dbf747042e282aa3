#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// A scan time as the service sent it, read once when the record is read: the text
// goes back out exactly as it came, and the export writes its stamp from the instant
// without reading the text again. Reads like the optional text it replaces.
class ScanTimeText
{
public:
    enum class Kind : quint8 {
        none, // no text
        blank, // a text of spaces only: no scan time either
        utc, // a zoned text: ms is the instant since the epoch
        wallClock, // no zone: ms is the written date and time, counted as if UTC
        unreadable, // not ISO 8601, or a day or time that does not exist
    };

    ScanTimeText() = default;
    ScanTimeText(std::nullopt_t) {}
    ScanTimeText(QString text) { assign(std::move(text)); }
    ScanTimeText(const std::optional<QString> &text)
    {
        if (text)
            assign(*text);
    }

    explicit operator bool() const { return m_kind != Kind::none; }
    bool has_value() const { return m_kind != Kind::none; }
    const QString &operator*() const { return m_text; }
    const QString *operator->() const { return &m_text; }
    QString value_or(const QString &fallback) const { return has_value() ? m_text : fallback; }
    operator std::optional<QString>() const { return has_value() ? std::optional<QString>(m_text) : std::nullopt; }

    Kind kind() const { return m_kind; }
    qint64 ms() const { return m_ms; }

    friend bool operator==(const ScanTimeText &a, const ScanTimeText &b)
    {
        return a.has_value() == b.has_value() && a.m_text == b.m_text;
    }
    friend bool operator==(const ScanTimeText &a, const std::optional<QString> &b)
    {
        return a.has_value() == b.has_value() && (!b || a.m_text == *b);
    }

private:
    void assign(QString text);

    QString m_text;
    qint64 m_ms = 0;
    Kind m_kind = Kind::none;
};
