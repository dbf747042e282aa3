#pragma once

#include "core/utils/byte_cursor.h"
#include "core/utils/local_clock.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringView>

#include <array>
#include <vector>

struct WorkOrderTempTimeViewModel;

// Writes "upload.dat" lines straight into the file's bytes. The fields of pooled texts
// (operation, work centre, user number, activity) are written by the general field
// rules once per distinct text and copied after, the hours once per distinct value;
// the work-order number and the end stamp are written through a pointer. A line the
// quick way cannot take (a work-order number that is not short printable ASCII, an
// end time kept as an unusual text, a year without four digits, a long field) goes
// through the general rules and its length check. Both give the same bytes.
class TempTimeLineWriter
{
    // Longer work-order numbers, and fields of more bytes, go the general way.
    static constexpr qsizetype quickWorkOrder = 24;
    static constexpr qsizetype fieldCapacity = 24;

public:
    // The room a line takes beyond the bytes written so far: reserve it with the file.
    static constexpr qsizetype roomPerLine = quickWorkOrder + 7 + 14 + 4 + 1 + 5 * fieldCapacity
                                             + ByteCursor::fillBlock;

    explicit TempTimeLineWriter(QByteArray &out);

    // The line and its line feed. Throws std::invalid_argument for an end time that is
    // no ISO 8601 time, std::length_error for a line that does not have the length its
    // fields fix, so no file with a shifted field is written.
    void append(const WorkOrderTempTimeViewModel &row);
    // The line by the general rules alone, without line feed or length check.
    void appendGeneral(const WorkOrderTempTimeViewModel &row);
    void finish() { m_cursor.finish(); }

private:
    // A field's bytes, as the general rules write them.
    struct Field
    {
        static constexpr qsizetype capacity = fieldCapacity;
        quint64 key = 0;
        bool filled = false;
        bool fits = false; // the bytes are at most capacity
        bool blank = false; // the trimmed text is empty
        quint8 size = 0;
        std::array<char, capacity> bytes{};
    };
    using Rule = void (*)(QByteArray &, QStringView);
    // Open addressing by key, growing with the distinct keys of one file: a fixed
    // table would keep evicting when a file cycles through more people than it has
    // slots.
    class FieldCache
    {
    public:
        explicit FieldCache(Rule rule);
        const Field *find(quint64 key) const
        {
            for (std::size_t i = indexOf(key);; i = (i + 1) & m_mask) {
                const Field &field = m_slots[i];
                if (!field.filled || field.key == key)
                    return field.filled ? &field : nullptr;
            }
        }
        // Valid until the next insert.
        const Field &insert(quint64 key, QStringView text);
        const Field &of(quint64 key, QStringView text)
        {
            const Field *field = find(key);
            return field ? *field : insert(key, text);
        }

    private:
        std::size_t indexOf(quint64 key) const
        {
            return std::size_t(((key ^ (key >> 29)) * 0x9E3779B97F4A7C15ULL) >> 32) & m_mask;
        }
        Rule m_rule;
        std::vector<Field> m_slots;
        std::size_t m_mask;
        std::size_t m_count = 0;
    };

    bool appendQuick(const WorkOrderTempTimeViewModel &row);
    QByteArray generalLine(const WorkOrderTempTimeViewModel &row);
    const Field &hoursOf(double hours);
    // The moment of writing, taken once per file, for rows without an end time.
    const QDateTime &now();

    ByteCursor m_cursor;
    LocalClock m_clock;
    QDateTime m_now;
    FieldCache m_operations;
    FieldCache m_centres;
    FieldCache m_users;
    FieldCache m_activities;
    FieldCache m_hours;
};
