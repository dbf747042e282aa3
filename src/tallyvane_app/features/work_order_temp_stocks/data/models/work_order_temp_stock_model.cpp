#include "features/work_order_temp_stocks/data/models/work_order_temp_stock_model.h"

#include "core/utils/field_tracker.h"
#include "core/utils/shared_texts.h"

#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace {
enum class Kind { anyText, sharedAnyText, sharedText, text, truncated, status, flag, sendTime };

struct Field
{
    std::string_view key;
    Kind kind;
    int slot; // in the kind's array of Collected
    const char *expected = kind == Kind::truncated ? "a number" : kind == Kind::flag ? "a boolean" : "a text";
};

// In the order the service writes them, which is also the order errors are told in.
constexpr std::array<Field, 22> fields{{
    {"tempStockId", Kind::anyText, 0},
    {"userId", Kind::sharedAnyText, 0},
    {"userName", Kind::sharedText, 0},
    {"firstName", Kind::sharedText, 1},
    {"lastName", Kind::sharedText, 2},
    {"userNumber", Kind::sharedText, 3},
    {"workOrderId", Kind::sharedAnyText, 1},
    {"workOrderNumber", Kind::anyText, 1},
    {"workOrderNumberDigit", Kind::truncated, 0},
    {"workCentreId", Kind::sharedAnyText, 2},
    {"workCentreCode", Kind::sharedAnyText, 3},
    {"workCenterName", Kind::sharedText, 4},
    {"workCenterDescription", Kind::sharedText, 5},
    {"partNumber", Kind::sharedAnyText, 4},
    {"quantity", Kind::truncated, 1},
    {"status", Kind::status, 0},
    {"scanTime", Kind::text, 0},
    {"sent", Kind::flag, 0},
    {"sendTime", Kind::sendTime, 0},
    {"SendTime", Kind::sendTime, 1},
    {"converted", Kind::flag, 1},
    {"notes", Kind::text, 1},
}};

// The fields that repeat across records, each with its own recent texts: the shared
// slots first, then the shared-any slots. Per thread, as pages may be read on any.
thread_local std::array<SharedTexts, 11> sharedTexts;
constexpr std::size_t anyTextsFrom = 6;

// The slots of Collected, by field.
namespace shared {
enum { userName, firstName, lastName, userNumber, workCenterName, workCenterDescription };
}
namespace sharedAny {
enum { userId, workOrderId, workCentreId, workCentreCode, partNumber };
}

// Ids and codes: the text of whatever value came, "" for none.
QString anyText(const JsonX::FieldValue &value)
{
    return value.isNull() ? QString() : JsonX::textForm(value);
}

// A number truncated toward zero; 0 for none.
int truncatedInt(const JsonX::FieldValue &value, const char *key)
{
    const std::optional<double> number = value.optNumber(key);
    if (!number)
        return 0;
    const double truncated = std::trunc(*number);
    // Out-of-range values would be undefined behaviour in the cast.
    if (!(truncated >= std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (truncated > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(truncated);
}
} // namespace

int WorkOrderTempStockModel::Reader::indexOf(std::string_view key)
{
    return m_tracker.indexOf(fields, key);
}

void WorkOrderTempStockModel::Reader::set(int index, const JsonX::FieldValue &value)
{
    const Field &field = fields[std::size_t(index)];
    // A C string for the error text; the keys are literals, so their data ends in one.
    const char *key = field.key.data();
    Collected &c = m_collected;
    m_tracker.read(index, [&] {
        switch (field.kind) {
        case Kind::anyText: c.anyTexts[field.slot] = anyText(value); break;
        case Kind::sharedAnyText:
            c.sharedAnyTexts[field.slot] = sharedTexts[anyTextsFrom + std::size_t(field.slot)].internedTextForm(
                value);
            break;
        case Kind::sharedText:
            c.sharedTexts[field.slot] = sharedTexts[std::size_t(field.slot)].interned(value, key);
            break;
        case Kind::text: c.texts[field.slot] = value.optString(key); break;
        case Kind::truncated: c.truncated[field.slot] = truncatedInt(value, key); break;
        case Kind::status: c.status = TempStockStatusX::fromJson(value.toJson()); break;
        case Kind::flag: c.flags[field.slot] = value.optBool(key); break;
        case Kind::sendTime: c.sendTime.set(field.slot != 0, value); break;
        }
    });
}

WorkOrderTempStockModel WorkOrderTempStockModel::Reader::finish()
{
    Collected c = std::exchange(m_collected, Collected{});
    m_tracker.finish(fields);
    WorkOrderTempStockModel m;
    m.tempStockId = c.anyTexts[0];
    m.person = TempStockPerson::of(c.sharedAnyTexts[sharedAny::userId], c.sharedTexts[shared::userName],
                                   c.sharedTexts[shared::firstName], c.sharedTexts[shared::lastName],
                                   c.sharedTexts[shared::userNumber]);
    m.workOrderId = c.sharedAnyTexts[sharedAny::workOrderId];
    m.workOrderNumber = c.anyTexts[1];
    m.workOrderNumberDigit = c.truncated[0];
    TempStockWorkCentre workCentre;
    workCentre.workCentreId = c.sharedAnyTexts[sharedAny::workCentreId];
    workCentre.workCentreCode = c.sharedAnyTexts[sharedAny::workCentreCode];
    workCentre.workCenterName = c.sharedTexts[shared::workCenterName];
    workCentre.workCenterDescription = c.sharedTexts[shared::workCenterDescription];
    m.workCentre = workCentre;
    m.partNumber = c.sharedAnyTexts[sharedAny::partNumber];
    m.quantity = c.truncated[1];
    m.status = c.status;
    m.scanTime = c.texts[0];
    m.sent = c.flags[0].value_or(false);
    m.sendTime = c.sendTime.value();
    m.converted = c.flags[1].value_or(false);
    m.notes = c.texts[1];
    return m;
}

WorkOrderTempStockModel WorkOrderTempStockModel::fromJson(const Json &json)
{
    if (!json.is_object())
        throw JsonError("processing stock: expected an object");
    return JsonX::readFields(json, Reader());
}
