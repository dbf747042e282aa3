/*
 * Declares the object that holds the rows of the eight reports, one typed list for each. The
 * constructor takes the matching use cases but leaves its parameters unnamed, so it keeps no
 * reference to them. The lists belong to the object, so two controllers do not share rows.
 */
#pragma once

#include "features/reports/domain/use_cases/report_use_cases.h"
#include "features/reports/presentation/view_models/incomplete_work_order_report_view_model.h"
#include "features/reports/presentation/view_models/product_consumption_summary_report_view_model.h"
#include "features/reports/presentation/view_models/top_user_hours_report_view_model.h"
#include "features/reports/presentation/view_models/user_time_report_view_model.h"
#include "features/reports/presentation/view_models/work_centre_report_view_model.h"
#include "features/reports/presentation/view_models/work_order_detail_report_view_model.h"
#include "features/reports/presentation/view_models/work_order_material_usage_report_view_model.h"
#include "features/reports/presentation/view_models/work_order_summary_report_view_model.h"

#include <QList>
#include <QObject>

#include <memory>

// The reports' controller: an observable object with one empty list per report. Made anew
// at each lookup.
class ReportController : public QObject
{
    Q_OBJECT
public:
    // The factory passes its arguments in this order, work centre first and work order detail
    // last. No QObject parent is accepted, so the shared pointer is the sole owner; a parent as
    // well could delete the object a second time.
    ReportController(std::shared_ptr<GetWorkCentreReportUseCase>,
                     std::shared_ptr<GetIncompleteWorkOrderReportUseCase>,
                     std::shared_ptr<GetProductConsumptionSummaryReportUseCase>,
                     std::shared_ptr<GetTopUserHoursReportUseCase>, std::shared_ptr<GetUserTimeReportUseCase>,
                     std::shared_ptr<GetWorkOrderMaterialUsageReportUseCase>,
                     std::shared_ptr<GetWorkOrderSummaryReportUseCase>,
                     std::shared_ptr<GetWorkOrderDetailReportUseCase>)
    {
    }

private:
    // The inline constructor needs complete row types for these lists, hence the view model
    // includes above instead of forward declarations.
    QList<WorkCentreReportViewModel> m_workCentreReports;
    QList<IncompleteWorkOrderReportViewModel> m_incompleteWorkOrderReports;
    QList<ProductConsumptionSummaryReportViewModel> m_productConsumptionSummaryReports;
    QList<TopUserHoursReportViewModel> m_topUserHoursReports;
    QList<UserTimeReportViewModel> m_userTimeReports;
    QList<WorkOrderMaterialUsageReportViewModel> m_workOrderMaterialUsageReports;
    QList<WorkOrderSummaryReportViewModel> m_workOrderSummaryReports;
    QList<WorkOrderDetailReportViewModel> m_workOrderDetailReports;
};
