#pragma once

#include "core/utils/processing_filter_state.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

class QComboBox;
class QLineEdit;

// The filter row of both processing screens: start and end day, work centre, work
// order and trades person, equal widths side by side. It shows a
// ProcessingFilterState and writes every change into it; onChanged runs only when a
// value really changed. The row is rebuilt with its table, so it holds no state.
class ProcessingFilterRow : public QWidget
{
    Q_OBJECT
public:
    struct Choice
    {
        QString value;
        QString text;
    };
    using ChoiceLoader = std::function<QCoro::Task<QList<Choice>>()>;
    struct Loaders
    {
        ChoiceLoader workCentres;
        ChoiceLoader workOrders;
        ChoiceLoader tradesPersons;
    };

    ProcessingFilterRow(ProcessingFilterState *state, Loaders loaders, std::function<void()> onChanged,
                        QWidget *parent = nullptr);

    QLineEdit *startDateField() const { return m_start; }
    QLineEdit *endDateField() const { return m_end; }
    QComboBox *workCentreField() const { return m_workCentre; }
    QComboBox *workOrderField() const { return m_workOrder; }
    QComboBox *tradesPersonField() const { return m_tradesPerson; }

private:
    QLineEdit *dateField(const QString &placeholder, const std::optional<QDate> &value);
    QComboBox *selectField(const QString &placeholder, const std::optional<QString> &value,
                           const ChoiceLoader &loader);
    QCoro::Task<> fill(QPointer<QComboBox> combo, ChoiceLoader loader, std::optional<QString> value);
    void changed(bool changed);

    ProcessingFilterState *m_state;
    std::function<void()> m_onChanged;
    QLineEdit *m_start = nullptr;
    QLineEdit *m_end = nullptr;
    QComboBox *m_workCentre = nullptr;
    QComboBox *m_workOrder = nullptr;
    QComboBox *m_tradesPerson = nullptr;
};
