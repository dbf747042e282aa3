#include "features/work_order_temp_times/data/models/work_order_temp_time_model.h"

#include "core/utils/shared_texts.h"

#include <array>
#include <utility>

namespace {
enum class Kind { text, shared, digit, number, flag, sendTime };

struct Field
{
    std::string_view key;
    Kind kind;
    int slot; // in the kind's array of Collected
    const char *expected = kind == Kind::digit    ? "an integer"
                           : kind == Kind::number ? "a number"
                           : kind == Kind::flag   ? "a boolean"
                                                  : "a text";
};

// In the order the service writes them, which is also the order errors are told in.
constexpr std::array<Field, 31> fields{{
    {"tempTimeId", Kind::text, 0},
    {"userId", Kind::shared, 0},
    {"operationNumber", Kind::shared, 1},
    {"userName", Kind::shared, 2},
    {"userNumber", Kind::shared, 3},
    {"workOrderId", Kind::shared, 4},
    {"workOrderNumber", Kind::text, 1},
    {"workOrderNumberDigit", Kind::digit, 0},
    {"operatorId", Kind::shared, 5},
    {"operatorNumber", Kind::shared, 6},
    {"operatorNumberDigit", Kind::digit, 1},
    {"classificationId", Kind::shared, 7},
    {"classificationCode", Kind::shared, 8},
    {"classificationDescription", Kind::shared, 9},
    {"workCenterId", Kind::shared, 10},
    {"workCentreCode", Kind::shared, 11},
    {"workCenterName", Kind::shared, 12},
    {"workCenterDescription", Kind::shared, 13},
    {"startTime", Kind::text, 2},
    {"startRecordId", Kind::text, 3},
    {"startReaderId", Kind::shared, 14},
    {"endTime", Kind::text, 4},
    {"endRecordId", Kind::text, 5},
    {"endReaderId", Kind::shared, 15},
    {"hours", Kind::number, 0},
    {"total", Kind::number, 1},
    {"dailyTotal", Kind::number, 2},
    {"sent", Kind::flag, 0},
    // "sendTime", else the capitalised "SendTime" some replies carry.
    {"sendTime", Kind::sendTime, 0},
    {"SendTime", Kind::sendTime, 1},
    {"converted", Kind::flag, 1},
}};

// The fields that repeat across records, each with its own recent texts. Per thread,
// as pages may be read on any.
thread_local std::array<SharedTexts, 16> sharedTexts;

// The slots of Collected, by field.
namespace text {
enum { tempTimeId, workOrderNumber, startTime, startRecordId, endTime, endRecordId };
}
namespace pooled {
enum {
    userId,
    operationNumber,
    userName,
    userNumber,
    workOrderId,
    operatorId,
    operatorNumber,
    classificationId,
    classificationCode,
    classificationDescription,
    workCenterId,
    workCentreCode,
    workCenterName,
    workCenterDescription,
    startReaderId,
    endReaderId
};
}
} // namespace

int WorkOrderTempTimeModel::Reader::indexOf(std::string_view key)
{
    return m_tracker.indexOf(fields, key);
}

void WorkOrderTempTimeModel::Reader::set(int index, const JsonX::FieldValue &value)
{
    const Field &field = fields[std::size_t(index)];
    // A C string for the error text; the keys are literals, so their data ends in one.
    const char *key = field.key.data();
    Collected &c = m_collected;
    m_tracker.read(index, [&] {
        switch (field.kind) {
        case Kind::text: c.texts[field.slot] = value.optString(key); break;
        case Kind::shared: c.shared[field.slot] = sharedTexts[std::size_t(field.slot)].interned(value, key); break;
        case Kind::digit: c.digits[field.slot] = value.optInt(key); break;
        case Kind::number: c.numbers[field.slot] = value.optNumber(key); break;
        case Kind::flag: c.flags[field.slot] = value.optBool(key); break;
        case Kind::sendTime: c.sendTime.set(field.slot != 0, value); break;
        }
    });
}

WorkOrderTempTimeModel WorkOrderTempTimeModel::Reader::finish()
{
    Collected c = std::exchange(m_collected, Collected{});
    m_tracker.finish(fields);
    WorkOrderTempTimeModel m;
    m.tempTimeId = std::move(c.texts[text::tempTimeId]).value_or(QString());
    TempTimePerson person;
    person.userId = c.shared[pooled::userId];
    m.operationNumber = c.shared[pooled::operationNumber];
    person.userName = c.shared[pooled::userName];
    person.userNumber = c.shared[pooled::userNumber];
    m.person = person;
    m.workOrderId = c.shared[pooled::workOrderId];
    m.workOrderNumber = std::move(c.texts[text::workOrderNumber]).value_or(QString());
    m.workOrderNumberDigit = static_cast<int>(c.digits[0].value_or(0));
    m.operatorId = c.shared[pooled::operatorId];
    m.operatorNumber = c.shared[pooled::operatorNumber];
    m.operatorNumberDigit = static_cast<int>(c.digits[1].value_or(0));
    TempTimeActivity activity;
    activity.classificationId = c.shared[pooled::classificationId];
    activity.classificationCode = c.shared[pooled::classificationCode];
    activity.classificationDescription = c.shared[pooled::classificationDescription];
    m.activity = activity;
    TempTimeWorkCentre workCentre;
    workCentre.workCenterId = c.shared[pooled::workCenterId];
    workCentre.workCentreCode = c.shared[pooled::workCentreCode];
    workCentre.workCenterName = c.shared[pooled::workCenterName];
    workCentre.workCenterDescription = c.shared[pooled::workCenterDescription];
    m.workCentre = workCentre;
    m.startTime = c.texts[text::startTime];
    m.startRecordId = c.texts[text::startRecordId];
    m.startReaderId = c.shared[pooled::startReaderId];
    m.endTime = c.texts[text::endTime];
    m.endRecordId = c.texts[text::endRecordId];
    m.endReaderId = c.shared[pooled::endReaderId];
    m.hours = c.numbers[0].value_or(0.0);
    m.total = c.numbers[1].value_or(0.0);
    m.dailyTotal = c.numbers[2].value_or(0.0);
    m.sent = c.flags[0].value_or(false);
    m.sendTime = c.sendTime.value();
    m.converted = c.flags[1].value_or(false);
    return m;
}

WorkOrderTempTimeModel WorkOrderTempTimeModel::fromJson(const Json &json)
{
    if (!json.is_object())
        throw JsonError("processing time: expected an object");
    return JsonX::readFields(json, Reader());
}
