/*
 * Turns a stock row into editable props, lays them out as form fields and collects the result for
 * saving. The constructor copies the row into m_start and starts each prop from that copy;
 * fields() binds the props to widgets, and values() lays the edited props over m_start again. The
 * scan time has two holders: the typed text lives in scanTimeText, and enterScanTimeText passes it
 * on to scanTime, the one values() reads, once it parses.
 */
#include "features/work_order_temp_stocks/presentation/forms/temp_stock_form.h"

#include "core/utils/date_time_helper.h"
#include "features/work_order_temp_stocks/presentation/view_models/work_order_temp_stock_view_model.h"
#include "qo_widgets/widgets/form/t_form_select_field.h"
#include "qo_widgets/widgets/text_field/t_date_time_text_field.h"

// The row is read only here, so the form does not follow later changes to it. scanTimeText starts
// as the text form of the same moment that scanTime starts from.
TempStockForm::TempStockForm(const WorkOrderTempStockViewModel &row)
    : m_start(TempStockFormValues::fromRow(row)),
      tradesPerson(m_start.tradesPerson, true),
      workCentre(m_start.workCentre, true),
      workOrderNumber(m_start.workOrderNumber, true),
      partNumber(m_start.partNumber, true),
      quantity(qint64(m_start.quantity), true),
      status(m_start.status, true),
      scanTime(m_start.scanTime, true),
      notes(m_start.notes, true),
      sent(m_start.sent, true),
      scanTimeText(DateTimeHelper::toTextFieldValue(m_start.scanTime))
{
}

QList<TFormField> TempStockForm::fields()
{
    using Status = TempStockStatus;
    // Gives the whole list at once and ignores the load options; totalItems equals the number of
    // items, so the list counts as complete. It captures nothing: a coroutine lambda's captures
    // live in the lambda object, not in the coroutine's frame.
    const auto statuses = [](TLoadOptions) -> QCoro::Task<TLoadResult<Status>> {
        TLoadResult<Status> result;
        result.items = TempStockStatusX::values();
        result.totalItems = int(result.items.size());
        co_return result;
    };
    QList<TFormField> out;
    // Shown only: values() takes this text and the work centre from m_start, whatever their props
    // hold.
    out.append(
        TFormField::text(tradesPerson, QStringLiteral("Trades Person"), {.disabled = true, .readOnly = true})
            .size(6));
    out.append(
        TFormField::text(workCentre, QStringLiteral("Work Centre"), {.disabled = true, .readOnly = true}).size(6));
    out.append(TFormField::text(workOrderNumber, QStringLiteral("Work Order Number")).size(6));
    out.append(TFormField::text(partNumber, QStringLiteral("Part Number")).size(6));
    out.append(TFormField::select<Status, Status, int>(
                   status, QStringLiteral("Status"), [](const Status &s) { return TempStockStatusX::label(s); },
                   std::function<QCoro::Task<TLoadResult<Status>>(TLoadOptions)>(statuses),
                   {.itemKey = [](const Status &s) { return TempStockStatusX::code(s); },
                    .itemValue = [](const Status &s) { return std::optional(s); }})
                   .size(6));
    // The setter handed to the builder is left unused, because the widget edits text and not a
    // QDateTime. The builder and its callback hold this, so the form must outlive the widget.
    out.append(TFormField::make<std::optional<QDateTime>>(
                   [this](std::function<void(const std::optional<QDateTime> &)>, QWidget *parent) -> QWidget * {
                       TDateTimeTextField::Config c;
                       c.label = QStringLiteral("Scan Time");
                       c.value = scanTimeText.value();
                       c.notifier = &scanTimeText;
                       c.onValueChanged = [this](const std::optional<QString> &t) {
                           enterScanTimeText(t.value_or(QString()));
                       };
                       return new TDateTimeTextField(c, parent);
                   },
                   scanTime)
                   .size(6));
    out.append(TFormField::number(quantity, QStringLiteral("Quantity")).size(4));
    out.append(TFormField::text(notes, QStringLiteral("Notes")).size(12));
    out.append(TFormField::checkbox(sent, QStringLiteral("Send ?")).size(6));
    return out;
}

// A half-typed text such as "05/03/2024 14:" leaves scanTime at the last time that could be read,
// and that is what values() returns.
void TempStockForm::enterScanTimeText(const QString &text)
{
    if (const std::optional<QDateTime> time = DateTimeHelper::fromTextFieldValue(text))
        scanTime.setUserValue(*time);
}

TempStockFormValues TempStockForm::values() const
{
    // Starting from the copy keeps the two fields that are only shown. The fallbacks below differ:
    // an emptied text is saved as empty and an emptied quantity as 0, but a missing status or scan
    // time goes back to the starting one.
    TempStockFormValues v = m_start;
    v.workOrderNumber = workOrderNumber.value().value_or(QString());
    v.partNumber = partNumber.value().value_or(QString());
    v.quantity = quantity.value().value_or(0);
    v.status = status.value().value_or(m_start.status);
    v.scanTime = scanTime.value().value_or(m_start.scanTime);
    v.notes = notes.value().value_or(QString());
    v.sent = sent.value().value_or(false);
    return v;
}
