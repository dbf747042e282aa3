#include "features/work_order_temp_times/presentation/widgets/processing_filter_row.h"

#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/widgets/select/t_select.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
using Choice = ProcessingFilterRow::Choice;
using ChoiceSelect = TSelect<Choice, QString, QString>;

const QDate firstDay(2000, 1, 1);
const QDate lastDay(2100, 1, 1);

std::optional<QDate> readDay(const QString &text)
{
    const QDate day = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
    if (!day.isValid() || day < firstDay || day > lastDay)
        return std::nullopt;
    return day;
}

QWidget *labelled(const QString &label, QWidget *field, QWidget *parent)
{
    auto *cell = new QWidget(parent);
    auto *box = new QVBoxLayout(cell);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(4);
    box->addWidget(new QLabel(label, cell));
    box->addWidget(field);
    return cell;
}
} // namespace

ProcessingFilterRow::ProcessingFilterRow(ProcessingFilterState *state, Loaders loaders,
                                         std::function<void()> onChanged, QWidget *parent)
    : QWidget(parent), m_state(state), m_onChanged(std::move(onChanged))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 8, 0, 8);
    row->setSpacing(16);

    // An emptied masked field reads "//": that clears the filter; a half-typed day
    // is no change yet.
    m_start = dateField(QStringLiteral("Choose start date"), state->startDate());
    m_start->setObjectName(QStringLiteral("startDateFilter"));
    connect(m_start, &QLineEdit::textEdited, this, [this](const QString &text) {
        const std::optional<QDate> day = readDay(text);
        if (day || text == QLatin1String("//"))
            changed(m_state->setStartDate(day));
    });
    m_end = dateField(QStringLiteral("Choose end date"), state->endDate());
    m_end->setObjectName(QStringLiteral("endDateFilter"));
    connect(m_end, &QLineEdit::textEdited, this, [this](const QString &text) {
        const std::optional<QDate> day = readDay(text);
        if (day || text == QLatin1String("//"))
            changed(m_state->setEndDate(day));
    });
    m_workCentre = selectField(QStringLiteral("Work centre"), QStringLiteral("Select work centre"),
                               state->workCentreCode(), loaders.workCentres, [this](const std::optional<QString> &v) {
                                   qInfo().noquote() << QStringLiteral("work centre filter changed: ")
                                                            + v.value_or(QStringLiteral("null"));
                                   return m_state->setWorkCentreCode(v);
                               });
    m_workCentre->setObjectName(QStringLiteral("workCentreFilter"));
    m_workOrder = selectField(QStringLiteral("Work order"), QStringLiteral("Select work order"),
                              state->workOrderNumber(), loaders.workOrders,
                              [this](const std::optional<QString> &v) { return m_state->setWorkOrderNumber(v); });
    m_workOrder->setObjectName(QStringLiteral("workOrderFilter"));
    m_tradesPerson = selectField(QStringLiteral("Trades person"), QStringLiteral("Select trades person"),
                                 state->tradesPersonNumber(), loaders.tradesPersons,
                                 [this](const std::optional<QString> &v) { return m_state->setTradesPersonNumber(v); });
    m_tradesPerson->setObjectName(QStringLiteral("tradesPersonFilter"));

    row->addWidget(labelled(QStringLiteral("Start date"), m_start, this), 1, Qt::AlignBottom);
    row->addWidget(labelled(QStringLiteral("End date"), m_end, this), 1, Qt::AlignBottom);
    row->addWidget(m_workCentre, 1, Qt::AlignBottom);
    row->addWidget(m_workOrder, 1, Qt::AlignBottom);
    row->addWidget(m_tradesPerson, 1, Qt::AlignBottom);
}

QLineEdit *ProcessingFilterRow::dateField(const QString &placeholder, const std::optional<QDate> &value)
{
    auto *field = new QLineEdit(this);
    field->setPlaceholderText(placeholder);
    field->setInputMask(QStringLiteral("99/99/9999;_"));
    if (value)
        field->setText(value->toString(QStringLiteral("dd/MM/yyyy")));
    return field;
}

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

void ProcessingFilterRow::changed(bool changed)
{
    if (changed && m_onChanged)
        m_onChanged();
}
