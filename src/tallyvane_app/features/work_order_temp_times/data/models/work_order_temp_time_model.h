#pragma once

#include "core/utils/field_tracker.h"
#include "core/utils/interned_text.h"
#include "core/utils/json.h"
#include "core/utils/send_time_field.h"
#include "features/work_order_temp_times/domain/entities/work_order_temp_time_fields.h"

#include <QString>

#include <optional>
#include <string_view>

// A processing time as the service sends it. Never sent back, so it has no writer.
struct WorkOrderTempTimeModel : WorkOrderTempTimeFields
{
    // Absent or null keys take their defaults; a value of the wrong type throws JsonError.
    static WorkOrderTempTimeModel fromJson(const Json &json);

    // Reads one record field by field, from a tree or straight from the reply's text,
    // with the rules of fromJson: the last value of a repeated key counts.
    class Reader
    {
    public:
        // The field's number, or -1 for a key the record does not read.
        int indexOf(std::string_view key);
        void set(int index, const JsonX::FieldValue &value);
        // The record; throws the error of the first field, in reading order, that
        // failed. Either way the reader is ready for the next record.
        WorkOrderTempTimeModel finish();

    private:
        struct Collected
        {
            std::optional<QString> texts[6];
            NullableInternedText shared[16];
            std::optional<qint64> digits[2];
            std::optional<double> numbers[3];
            std::optional<bool> flags[2];
            SendTimeField sendTime;
        };
        Collected m_collected;
        JsonX::FieldTracker m_tracker;
    };
};
