#pragma once

#include "features/work_order_temp_stocks/presentation/forms/temp_stock_form_values.h"
#include "qo_widgets/helpers/t_value_notifier.h"
#include "qo_widgets/widgets/form/t_form_base.h"

#include <QDateTime>

#include <optional>

struct WorkOrderTempStockViewModel;

// The "Edit Stock" form of the processing-stocks screen.
class TempStockForm : public TFormBase
{
    TempStockFormValues m_start; // first, so the props can start from it

public:
    explicit TempStockForm(const WorkOrderTempStockViewModel &row);

    QList<TFormField> fields() override;
    QString formTitle() const override { return QStringLiteral("Edit Stock"); }
    double formWidth() const override { return 800; }

    // What the controller saves.
    TempStockFormValues values() const;
    // A complete, valid "dd/MM/yyyy HH:mm" text sets the scan time; others leave it.
    void enterScanTimeText(const QString &text);

    TFieldProp<std::optional<QString>> tradesPerson;
    TFieldProp<std::optional<QString>> workCentre;
    TFieldProp<std::optional<QString>> workOrderNumber;
    TFieldProp<std::optional<QString>> partNumber;
    TFieldProp<std::optional<qint64>> quantity;
    TFieldProp<std::optional<TempStockStatus>> status;
    TFieldProp<std::optional<QDateTime>> scanTime;
    TFieldProp<std::optional<QString>> notes;
    TFieldProp<std::optional<bool>> sent;

    TValueNotifier<std::optional<QString>> scanTimeText;
};
