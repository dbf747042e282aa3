/*
 * Builds five filter fields in one grid and keeps a ProcessingFilterState in step with them. An
 * edit travels from a field's onValueChanged through a store lambda into the state's setter, and
 * the setter's bool answer goes to changed(), which decides whether onChanged runs. Values pass
 * from the state to the fields once, in the constructor, so a later change made directly to the
 * state does not show here. Layout is separate: each resize turns the width into a column count,
 * and the fields are placed again only when that count differs.
 */
#include "features/processing/presentation/widgets/processing_filter_row.h"

#include "features/processing/processing_logging.h"
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/appearance/t_theme_host.h"
#include "qo_widgets/widgets/date_picker/t_date_picker.h"
#include "qo_widgets/widgets/select/t_select.h"

#include <QGridLayout>
#include <QResizeEvent>

#include <algorithm>

namespace {
using Choice = ProcessingFilterRow::Choice;
using ChoiceSelect = TSelect<Choice, QString, QString>;

TTextFieldTheme smallTheme(const QWidget *field)
{
    return ViewContextX::theme(field).textFieldTheme.copyWith(TInputSize::sm);
}

// A field given its own theme keeps it through a light/dark switch: hand it the new one,
// with the value it shows now rather than the one it was built with.
template<class Field>
Field *followingTheTheme(Field *field)
{
    // The field is the connection's context object, so Qt drops the connection when the field is
    // destroyed and the captured pointer is not used after that.
    QObject::connect(&TThemeHost::instance(), &TThemeHost::changed, field, [field] {
        auto config = field->config();
        config.theme = smallTheme(field);
        config.value = field->value();
        field->setConfig(config);
    });
    return field;
}

} // namespace

ProcessingFilterRow::ProcessingFilterRow(ProcessingFilterState *state, Loaders loaders,
                                         std::function<void()> onChanged, QWidget *parent)
    : QWidget(parent), m_state(state), m_onChanged(std::move(onChanged))
{
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 8, 0, 8);
    // The same 16 as the spacing constant that columnsFor counts with. Change both together, or
    // the fields wrap at the wrong width.
    m_grid->setHorizontalSpacing(16);
    m_grid->setVerticalSpacing(8);

    // The store lambdas reach the state through m_state at the time of the edit. The row does not
    // own it, so the state has to outlive the row.
    m_start = dateField(QStringLiteral("Start date"), QStringLiteral("Choose start date"), state->startDate(),
                        [this](const std::optional<QDate> &d) { return m_state->setStartDate(d); });
    m_start->setObjectName(QStringLiteral("startDateFilter"));
    m_end = dateField(QStringLiteral("End date"), QStringLiteral("Choose end date"), state->endDate(),
                      [this](const std::optional<QDate> &d) { return m_state->setEndDate(d); });
    m_end->setObjectName(QStringLiteral("endDateFilter"));
    m_workCentre = selectField(QStringLiteral("Work centre"), QStringLiteral("Select work centre"),
                               state->workCentreCode(), loaders.workCentres,
                               [this](const std::optional<QString> &v) {
                                   qCInfo(lcProcessing).noquote() << QStringLiteral("work centre filter changed: ")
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

    // Starts with a single row. m_columns is still 0, so the early return in placeFields cannot
    // skip this first placement, and later resize events fit the count to the real width.
    placeFields(fieldCount);
}

int ProcessingFilterRow::columnsFor(int width)
{
    // n fields need n * 170 + (n - 1) * 16 pixels, so one extra gap on the width makes a plain
    // division work: 900 gives 916 / 186 = 4, and 914 gives 930 / 186 = 5. Below 170 the quotient
    // is 0 and the clamp lifts it to 1, which also keeps placeFields from dividing by zero.
    const int fits = (width + spacing) / (minFieldWidth + spacing);
    return std::clamp(fits, 1, fieldCount);
}

void ProcessingFilterRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeFields(columnsFor(event->size().width()));
}

void ProcessingFilterRow::placeFields(int columns)
{
    if (columns == m_columns)
        return;
    m_columns = columns;
    const QList<QWidget *> fields{m_start, m_end, m_workCentre, m_workOrder, m_tradesPerson};
    // removeWidget takes the field out of the layout only. It stays a child of this row and keeps
    // its value until it is added again below.
    for (QWidget *field : fields)
        m_grid->removeWidget(field);
    for (int i = 0; i < fieldCount; ++i) {
        // All five columns are visited, so one that a wider layout used loses its stretch and
        // claims no share of the width. With 3 columns, index 4 lands in row 1, column 1, and
        // columns 3 and 4 get stretch 0.
        m_grid->setColumnStretch(i, i < columns ? 1 : 0);
        m_grid->addWidget(fields[i], i / columns, i % columns, Qt::AlignBottom);
    }
}

QWidget *ProcessingFilterRow::dateField(const QString &label, const QString &placeholder,
                                        const std::optional<QDate> &value,
                                        std::function<bool(const std::optional<QDate> &)> store)
{
    TDatePicker::Config c;
    c.label = label;
    c.hintText = placeholder;
    if (value)
        c.value = QDateTime(*value, QTime(0, 0));
    c.theme = smallTheme(this);
    // The picker speaks in date and time but the state keeps a day, so the time is dropped here. A
    // cleared picker stores nullopt.
    c.onValueChanged = [this, store](const std::optional<QDateTime> &v) {
        changed(store(v ? std::optional<QDate>(v->date()) : std::nullopt));
    };
    return followingTheTheme(new TDatePicker(c, this));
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
    c.deferFirstLoad = true;
    c.clearable = true;
    c.theme = smallTheme(this);
    c.onValueChanged = [this, store](const std::optional<QString> &v) { changed(store(v)); };
    return followingTheTheme(new ChoiceSelect(c, this));
}

void ProcessingFilterRow::loadChoices()
{
    // The static_cast holds because these three members come from selectField, which creates
    // ChoiceSelect objects. The two date fields must stay out of this list.
    for (QWidget *field : {m_workCentre, m_workOrder, m_tradesPerson})
        static_cast<ChoiceSelect *>(field)->loadChoices();
}

void ProcessingFilterRow::changed(bool changed)
{
    // A setter that answers false stops the notification here, and an empty onChanged is allowed.
    if (changed && m_onChanged)
        m_onChanged();
}
