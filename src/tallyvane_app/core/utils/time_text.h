#pragma once

#include "core/utils/text_read_side.h"

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>
#include <utility>

// A record's ISO 8601 time, read once: the milliseconds it names are kept, and the
// text too, exactly as it came, so it goes back out unchanged. The usual forms
// ("yyyy-MM-ddTHH:mm:ss[.zzz]" then "Z", "±HH:mm" or nothing) are kept as the
// milliseconds and their form alone, written again when the text is asked for; any
// other text is kept as it stands. Stands in for std::optional<QString>.
class TimeText : public TextReadSide<TimeText, true>
{
public:
    TimeText() = default;
    TimeText(const QString &text) { assign(QStringView(text), &text); }
    TimeText(const char *utf8) : TimeText(QString::fromUtf8(utf8)) {}
    TimeText(const std::optional<QString> &text)
    {
        if (text)
            assign(QStringView(*text), &*text);
    }
    TimeText(std::nullopt_t) {}
    explicit TimeText(QStringView text) { assign(text, nullptr); }
    // A time kept as its milliseconds copies as two words; only a text kept as it
    // stands is copied out of line.
    TimeText(const TimeText &other) : m_ms(other.m_ms), m_word(other.m_word)
    {
        if (m_word && !isShaped())
            m_word = cloneOwned(other.m_word);
    }
    TimeText(TimeText &&other) noexcept : m_ms(other.m_ms), m_word(other.m_word)
    {
        other.m_ms = 0;
        other.m_word = 0;
    }
    TimeText &operator=(const TimeText &other)
    {
        if (this != &other) {
            TimeText copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    TimeText &operator=(TimeText &&other) noexcept
    {
        if (this != &other) {
            release();
            m_ms = other.m_ms;
            m_word = other.m_word;
            other.m_ms = 0;
            other.m_word = 0;
        }
        return *this;
    }
    ~TimeText()
    {
        if (m_word && !isShaped())
            deleteOwned(m_word);
    }

    bool isNull() const { return m_word == 0; }
    bool isEmpty() const { return isNull() || (!isShaped() && owned().isEmpty()); }
    // Null, empty or only blanks.
    bool isBlank() const { return isNull() || (!isShaped() && QStringView(owned()).trimmed().isEmpty()); }
    QString toString() const;
    bool equals(QStringView other) const;

    // What the text says, read when it was kept: the UTC instant of a text with a
    // zone, the wall-clock time (as milliseconds of a UTC clock) of one without.
    // Nothing for a null text or one that is no valid ISO 8601 time.
    struct Reading
    {
        qint64 ms = 0;
        bool zoned = false;
    };
    std::optional<Reading> reading() const
    {
        // Inline for a time kept as its milliseconds: an export reads one per line.
        if (isShaped())
            return Reading{m_ms, (m_word & zoneBits) != 0};
        return readText();
    }
    // The instant; a wall-clock time is read in the local zone. Nothing as for reading.
    std::optional<qint64> utcMs() const;
    // The local wall clock an export line stamps: a time with a zone in local time, one
    // without as written. Throws std::invalid_argument for a null text or one that is
    // no ISO 8601 time.
    QDateTime localWallClock() const;

    friend bool operator==(const TimeText &a, const TimeText &b);

private:
    // The bits of a shaped word that give its zone: none when all are clear.
    static constexpr quintptr zoneBits = 3U << 2;
    // reading() of a null text or one kept as it stands.
    std::optional<Reading> readText() const;
    void assign(QStringView text, const QString *source);
    void release() noexcept
    {
        if (m_word && !isShaped())
            deleteOwned(m_word);
        m_word = 0;
        m_ms = 0;
    }
    static quintptr cloneOwned(quintptr word);
    static void deleteOwned(quintptr word) noexcept;
    bool isShaped() const { return (m_word & 1U) != 0; }
    const QString &owned() const { return *reinterpret_cast<const QString *>(m_word); }

    // Null: 0. Shaped: odd, the form's bits. Otherwise an owned QString's address.
    qint64 m_ms = 0;
    quintptr m_word = 0;
};
static_assert(sizeof(TimeText) == 16);
