/*
 * Lays out five filter inputs in one row and ties each to the ProcessingFilterState it is given.
 * The constructor reads the state's present values into the inputs, and each input gets a store
 * callback that writes back into the state. The bool that the state's setter returns goes through
 * changed(), which decides whether the owner's callback runs. State therefore flows into the
 * widgets once, at construction, and after that only from the widgets to the state.
 */
#include "features/work_order_temp_times/presentation/widgets/processing_filter_row.h"

#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/widgets/date_picker/t_date_picker.h"
#include "qo_widgets/widgets/select/t_select.h"

#include <QDebug>
#include <QHBoxLayout>

namespace {
using Choice = ProcessingFilterRow::Choice;
using ChoiceSelect = TSelect<Choice, QString, QString>;

} // namespace

// The state is kept as a bare pointer and used by every later input change, so it must outlive the
// row. The inputs take the row as parent and are deleted with it.
ProcessingFilterRow::ProcessingFilterRow(ProcessingFilterState *state, Loaders loaders,
                                         std::function<void()> onChanged, QWidget *parent)
    : QWidget(parent), m_state(state), m_onChanged(std::move(onChanged))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 8, 0, 8);
    row->setSpacing(16);

    // The setter's result is returned, not dropped: changed() needs it to tell a real change from
    // a repeated value.
    m_start = dateField(QStringLiteral("Start date"), QStringLiteral("Choose start date"), state->startDate(),
                        [this](const std::optional<QDate> &d) { return m_state->setStartDate(d); });
    m_start->setObjectName(QStringLiteral("startDateFilter"));
    m_end = dateField(QStringLiteral("End date"), QStringLiteral("Choose end date"), state->endDate(),
                      [this](const std::optional<QDate> &d) { return m_state->setEndDate(d); });
    m_end->setObjectName(QStringLiteral("endDateFilter"));
    m_workCentre = selectField(QStringLiteral("Work centre"), QStringLiteral("Select work centre"),
                               state->workCentreCode(), loaders.workCentres,
                               [this](const std::optional<QString> &v) {
                                   // A cleared choice has no text, so it is logged as "null".
                                   qInfo().noquote() << QStringLiteral("work centre filter changed: ")
                                                            + v.value_or(QStringLiteral("null"));
                                   return m_state->setWorkCentreCode(v);
                               });
    m_workCentre->setObjectName(QStringLiteral("workCentreFilter"));
    m_workOrder = selectField(QStringLiteral("Work order"), QStringLiteral("Select work order"),
                              state->workOrderNumber(), loaders.workOrders,
                              [this](const std::optional<QString> &v) { return m_state->setWorkOrderNumber(v); });
    m_workOrder->setObjectName(QStringLiteral("workOrderFilter"));
    m_tradesPerson = selectField(
        QStringLiteral("Trades person"), QStringLiteral("Select trades person"), state->tradesPersonNumber(),
        loaders.tradesPersons,
        [this](const std::optional<QString> &v) { return m_state->setTradesPersonNumber(v); });
    m_tradesPerson->setObjectName(QStringLiteral("tradesPersonFilter"));

    // Equal stretch shares the width evenly; aligning to the bottom keeps the input boxes on one
    // line even if the fields differ in height.
    row->addWidget(m_start, 1, Qt::AlignBottom);
    row->addWidget(m_end, 1, Qt::AlignBottom);
    row->addWidget(m_workCentre, 1, Qt::AlignBottom);
    row->addWidget(m_workOrder, 1, Qt::AlignBottom);
    row->addWidget(m_tradesPerson, 1, Qt::AlignBottom);
}

// The picker works on date-times while the filter keeps days, so a day goes in as its midnight and
// only the date part comes out: 5 March 14:30 is stored as 5 March. An absent value clears the
// filter.
QWidget *ProcessingFilterRow::dateField(const QString &label, const QString &placeholder,
                                        const std::optional<QDate> &value,
                                        std::function<bool(const std::optional<QDate> &)> store)
{
    TDatePicker::Config c;
    c.label = label;
    c.hintText = placeholder;
    if (value)
        c.value = QDateTime(*value, QTime(0, 0));
    c.theme = ViewContextX::theme(this).textFieldTheme.copyWith(TInputSize::sm);
    c.onValueChanged = [this, store](const std::optional<QDateTime> &v) {
        changed(store(v ? std::optional<QDate>(v->date()) : std::nullopt));
    };
    return new TDatePicker(c, this);
}

// The choice's value serves as both key and stored filter value; its text is only shown. The
// present value is set apart from the loader, as the choices come from an asynchronous task.
QWidget *ProcessingFilterRow::selectField(const QString &label, const QString &placeholder,
                                          const std::optional<QString> &value, const ChoiceLoader &loader,
                                          std::function<bool(const std::optional<QString> &)> store)
{
    ChoiceSelect::Config c;
    c.label = label;
    c.hintText = placeholder;
    c.value = value;
    c.onLoad = loader;
    c.itemKey = [](const Choice &choice) { return choice.value; };
    c.itemText = [](const Choice &choice) { return choice.text; };
    c.itemValue = [](const Choice &choice) { return std::optional<QString>(choice.value); };
    c.searchable = true;
    c.clearable = true;
    c.theme = ViewContextX::theme(this).textFieldTheme.copyWith(TInputSize::sm);
    c.onValueChanged = [this, store](const std::optional<QString> &v) { changed(store(v)); };
    return new ChoiceSelect(c, this);
}

// An empty callback is allowed: the check is needed because calling an empty std::function throws.
void ProcessingFilterRow::changed(bool changed)
{
    if (changed && m_onChanged)
        m_onChanged();
}
