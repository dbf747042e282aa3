#pragma once

#include "core/utils/field_tracker.h"
#include "core/utils/interned_text.h"
#include "core/utils/json.h"
#include "core/utils/send_time_field.h"
#include "features/work_order_temp_stocks/domain/entities/work_order_temp_stock_fields.h"

#include <QString>

#include <optional>
#include <string_view>

// One processing stock as the service sends it.
struct WorkOrderTempStockModel : WorkOrderTempStockFields
{
    // Throws JsonError when a key holds a value of the wrong type.
    static WorkOrderTempStockModel fromJson(const Json &json);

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
        WorkOrderTempStockModel finish();

    private:
        // What the fields gave, each as the record takes it when absent until read.
        struct Collected
        {
            QString anyTexts[2];
            InternedText sharedAnyTexts[5];
            NullableInternedText sharedTexts[6];
            std::optional<QString> texts[2];
            int truncated[2] = {};
            TempStockStatus status = TempStockStatus::issue;
            std::optional<bool> flags[2];
            SendTimeField sendTime;
        };
        Collected m_collected;
        JsonX::FieldTracker m_tracker;
    };
};
