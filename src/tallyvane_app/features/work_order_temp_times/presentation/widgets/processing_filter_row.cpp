#include "features/work_order_temp_times/presentation/widgets/processing_filter_row.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

namespace {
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

    m_start = dateField(QStringLiteral("Choose start date"), state->startDate());
    m_start->setObjectName(QStringLiteral("startDateFilter"));
    connect(m_start, &QLineEdit::textEdited, this, [this](const QString &text) {
        const std::optional<QDate> day = readDay(text);
        // A half-typed day is no change yet; an emptied field clears the filter.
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
    m_workCentre = selectField(QStringLiteral("Select work centre"), state->workCentreCode(), loaders.workCentres);
    m_workCentre->setObjectName(QStringLiteral("workCentreFilter"));
    connect(m_workCentre, &QComboBox::activated, this, [this](int index) {
        const QString value = m_workCentre->itemData(index).toString();
        qInfo().noquote() << QStringLiteral("work centre filter changed: ") + value;
        changed(m_state->setWorkCentreCode(value));
    });
    m_workOrder = selectField(QStringLiteral("Select work order"), state->workOrderNumber(), loaders.workOrders);
    m_workOrder->setObjectName(QStringLiteral("workOrderFilter"));
    connect(m_workOrder, &QComboBox::activated, this, [this](int index) {
        changed(m_state->setWorkOrderNumber(m_workOrder->itemData(index).toString()));
    });
    m_tradesPerson =
        selectField(QStringLiteral("Select trades person"), state->tradesPersonNumber(), loaders.tradesPersons);
    m_tradesPerson->setObjectName(QStringLiteral("tradesPersonFilter"));
    connect(m_tradesPerson, &QComboBox::activated, this, [this](int index) {
        changed(m_state->setTradesPersonNumber(m_tradesPerson->itemData(index).toString()));
    });

    row->addWidget(labelled(QStringLiteral("Start date"), m_start, this), 1, Qt::AlignBottom);
    row->addWidget(labelled(QStringLiteral("End date"), m_end, this), 1, Qt::AlignBottom);
    row->addWidget(labelled(QStringLiteral("Work centre"), m_workCentre, this), 1, Qt::AlignBottom);
    row->addWidget(labelled(QStringLiteral("Work order"), m_workOrder, this), 1, Qt::AlignBottom);
    row->addWidget(labelled(QStringLiteral("Trades person"), m_tradesPerson, this), 1, Qt::AlignBottom);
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

QComboBox *ProcessingFilterRow::selectField(const QString &placeholder, const std::optional<QString> &value,
                                            const ChoiceLoader &loader)
{
    auto *combo = new QComboBox(this);
    combo->setPlaceholderText(placeholder);
    combo->addItem(QString(), QString()); // no filter
    if (value) {
        combo->addItem(*value, *value);
        combo->setCurrentIndex(1);
    } else {
        combo->setCurrentIndex(-1);
    }
    if (loader)
        fill(combo, loader, value);
    return combo;
}

QCoro::Task<> ProcessingFilterRow::fill(QPointer<QComboBox> combo, ChoiceLoader loader, std::optional<QString> value)
{
    QList<Choice> choices;
    try {
        choices = co_await loader();
    } catch (const std::exception &) {
        co_return; // the loader's road has reported it
    }
    if (!combo)
        co_return;
    for (const Choice &choice : choices) {
        const int existing = combo->findData(choice.value);
        if (existing > 0)
            combo->setItemText(existing, choice.text);
        else
            combo->addItem(choice.text, choice.value);
    }
    if (!value)
        combo->setCurrentIndex(-1);
}

void ProcessingFilterRow::changed(bool changed)
{
    if (changed && m_onChanged)
        m_onChanged();
}
