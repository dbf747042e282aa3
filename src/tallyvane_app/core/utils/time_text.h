#pragma once

#include "core/utils/text_read_side.h"

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>

// A record's ISO 8601 time: the text exactly as it came, which goes back out
// unchanged, and beside it the milliseconds it names, read once when the text is set.
// Reads like the std::optional<QString> it stands for.
class TimeText : public TextReadSide<TimeText, true>
{
public:
    TimeText() = default;
    TimeText(const QString &text) : m_text(text) { read(); }
    TimeText(const char *utf8) : TimeText(QString::fromUtf8(utf8)) {}
    TimeText(const std::optional<QString> &text) : m_text(text) { read(); }
    TimeText(std::nullopt_t) {}
    explicit TimeText(QStringView text) : TimeText(text.toString()) {}

    bool isNull() const { return !m_text; }
    bool isEmpty() const { return !m_text || m_text->isEmpty(); }
    // Null, empty or only blanks. A text that reads as a time is none of them, and its
    // characters, apart in the heap, are not reached for that.
    bool isBlank() const { return !m_reading && (!m_text || QStringView(*m_text).trimmed().isEmpty()); }
    QString toString() const { return m_text.value_or(QString()); }
    bool equals(QStringView other) const { return m_text && QStringView(*m_text) == other; }

    // What the text says: the UTC instant of a text with a zone, the wall-clock time
    // (as milliseconds of a UTC clock) of one without. Nothing for a null text or one
    // that is no valid ISO 8601 time.
    struct Reading
    {
        qint64 ms = 0;
        bool zoned = false;
        friend bool operator==(const Reading &, const Reading &) = default;
    };
    std::optional<Reading> reading() const { return m_reading; }
    // The instant; a wall-clock time is read in the local zone. Nothing as for reading.
    std::optional<qint64> utcMs() const;
    // The local wall clock an export line stamps: a time with a zone in local time, one
    // without as written. Throws std::invalid_argument for a null text or one that is
    // no ISO 8601 time.
    QDateTime localWallClock() const;

    friend bool operator==(const TimeText &a, const TimeText &b) { return a.m_text == b.m_text; }

private:
    void read();

    std::optional<QString> m_text;
    std::optional<Reading> m_reading;
};
