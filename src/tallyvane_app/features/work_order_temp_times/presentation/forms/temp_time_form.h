#pragma once

#include "features/classification/presentation/view_models/classification_view_model.h"
#include "features/work_order_temp_times/presentation/view_models/temp_time_edit_state.h"
#include "qo_widgets/base/t_load_options.h"
#include "qo_widgets/base/t_load_result.h"
#include "qo_widgets/helpers/t_value_notifier.h"
#include "qo_widgets/widgets/form/t_form_base.h"

#include <QDateTime>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

struct WorkOrderTempTimeViewModel;

// The "Edit Time" form of the processing-times screen. Its props are what the dialog
// shows; a TempTimeEditState applies the rules that keep start, end, hours and Send
// consistent while the user types.
class TempTimeForm : public TFormBase
{
    // First, so the props can start from it.
    TempTimeEditState m_state;

public:
    using ActivityLoader = std::function<QCoro::Task<TLoadResult<ClassificationViewModel>>(TLoadOptions)>;

    explicit TempTimeForm(const WorkOrderTempTimeViewModel &row, ActivityLoader activities = {});

    QList<TFormField> fields() override;
    QString formTitle() const override { return QStringLiteral("Edit Time"); }
    double formWidth() const override { return 800; }

    // What the controller saves.
    TempTimeFormValues values() const;

    // The typed texts of the three time fields, as their controls hand them over.
    void enterStartText(const QString &text);
    void enterEndText(const QString &text);
    void enterHoursText(const QString &text);
    // The hours field lost focus: it shows the accepted hours with two decimals.
    void finishHoursEntry();

    TFieldProp<std::optional<QString>> tradesPerson;
    TFieldProp<std::optional<QString>> workCenterName;
    TFieldProp<std::optional<QString>> workOrderNumber;
    TFieldProp<std::optional<ClassificationViewModel>> activityType;
    TFieldProp<std::optional<QDateTime>> startDate;
    TFieldProp<std::optional<QDateTime>> endDate;
    TFieldProp<std::optional<double>> hours;
    TFieldProp<std::optional<bool>> sent;

    // The texts the time and hours fields show, moved by the rules.
    TValueNotifier<std::optional<QString>> startText;
    TValueNotifier<std::optional<QString>> endText;
    TValueNotifier<std::optional<QString>> hoursText;

private:
    void takeSentFromBox();
    void showDerived();

    ActivityLoader m_activities;
};
