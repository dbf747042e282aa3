#pragma once

#include "features/work_order_temp_times/presentation/view_models/temp_time_edit_state.h"
#include "qo_widgets/extensions/view_context.h"

#include <QList>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;
struct WorkOrderTempTimeViewModel;

// The "Edit Time" form of the processing-times screen: its fields follow a
// TempTimeEditState, which keeps start, end, hours and Send consistent.
class TempTimeForm
{
public:
    using Activity = TempTimeEditState::Activity;
    // The activity types to choose from (the first page of the service's list).
    using ActivityLoader = std::function<QCoro::Task<QList<Activity>>()>;

    static inline const QString formTitle = QStringLiteral("Edit Time");
    static constexpr int formWidth = 800;

    explicit TempTimeForm(const WorkOrderTempTimeViewModel &row, ActivityLoader activities = {});

    TempTimeEditState &state() { return m_state; }
    const TempTimeEditState &state() const { return m_state; }

    // The eight fields, two a row.
    QWidget *build(QWidget *parent);

    // The field controls, for tests.
    QLineEdit *startField() const { return m_start; }
    QLineEdit *endField() const { return m_end; }
    QLineEdit *hoursField() const { return m_hours; }
    QLineEdit *workOrderField() const { return m_workOrder; }
    QComboBox *activityField() const { return m_activity; }
    QCheckBox *sentField() const { return m_sent; }

    // Shows the form in a dialog; its values on Save, nothing on Cancel or close.
    static QCoro::Task<std::optional<TempTimeFormValues>> show(ViewContext context,
                                                              WorkOrderTempTimeViewModel row,
                                                              ActivityLoader activities = {});

private:
    void showDerived();
    QCoro::Task<> loadActivities();

    TempTimeEditState m_state;
    ActivityLoader m_activities;
    QPointer<QLineEdit> m_start;
    QPointer<QLineEdit> m_end;
    QPointer<QLineEdit> m_hours;
    QPointer<QLineEdit> m_workOrder;
    QPointer<QComboBox> m_activity;
    QPointer<QCheckBox> m_sent;
};
