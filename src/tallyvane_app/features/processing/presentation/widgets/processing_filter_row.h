#pragma once

#include "features/processing/presentation/view_models/processing_filter_choices.h"
#include "features/processing/presentation/view_models/processing_filter_state.h"

#include "qo_widgets/base/t_load_options.h"
#include "qo_widgets/base/t_load_result.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

class QGridLayout;
class QWidget;

// The filter row of both processing screens: start and end day, work centre, work
// order and trades person, equal widths side by side; on narrow screens they wrap
// onto more rows rather than cut their labels. It shows a
// ProcessingFilterState and writes every change into it; onChanged runs only when a
// value really changed. The row is rebuilt with its table, so it holds no state. The
// selects ask for their choices once loadChoices() is called, or as one is opened.
class ProcessingFilterRow : public QWidget
{
    Q_OBJECT
public:
    using Choice = ProcessingFilterChoice;
    // A page of choices; the select's own paging and search text reach the service.
    using ChoiceLoader = ProcessingFilterChoices::Loader;
    struct Loaders
    {
        ChoiceLoader workCentres;
        ChoiceLoader workOrders;
        ChoiceLoader tradesPersons;
    };

    ProcessingFilterRow(ProcessingFilterState *state, Loaders loaders, std::function<void()> onChanged,
                        QWidget *parent = nullptr);

    QWidget *startDateField() const { return m_start; }
    QWidget *endDateField() const { return m_end; }
    QWidget *workCentreField() const { return m_workCentre; }
    QWidget *workOrderField() const { return m_workOrder; }
    QWidget *tradesPersonField() const { return m_tradesPerson; }
    // The selects' first pages of choices, each asked once.
    void loadChoices();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    static constexpr int fieldCount = 5;
    static constexpr int spacing = 16;
    // Narrower than this a field cuts its label.
    static constexpr int minFieldWidth = 170;
    static int columnsFor(int width);
    void placeFields(int columns);

    QWidget *dateField(const QString &label, const QString &placeholder, const std::optional<QDate> &value,
                       std::function<bool(const std::optional<QDate> &)> store);
    QWidget *selectField(const QString &label, const QString &placeholder, const std::optional<QString> &value,
                         const ChoiceLoader &loader, std::function<bool(const std::optional<QString> &)> store);
    void changed(bool changed);

    ProcessingFilterState *m_state;
    QGridLayout *m_grid = nullptr;
    int m_columns = 0;
    std::function<void()> m_onChanged;
    QWidget *m_start = nullptr;
    QWidget *m_end = nullptr;
    QWidget *m_workCentre = nullptr;
    QWidget *m_workOrder = nullptr;
    QWidget *m_tradesPerson = nullptr;
};
