/*
 * Gives each of the eight reports an operation type of its own, built by the injection code from a
 * shared ReportRepository and passed to ReportController. A new report needs a class here, a
 * registration and a lookup in reports_injection.cpp, and a controller parameter in the matching
 * position.
 */
#pragma once

#include "core/utils/registration_only.h"
#include "features/reports/domain/repositories/report_repository.h"

// The reports' operations: each its own type in the service locator, none with a body yet.
class GetWorkCentreReportUseCase : public RegistrationOnly<ReportRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

// A separate class keeps its pointer type distinct from the other reports', so swapping two
// controller arguments does not compile.
class GetIncompleteWorkOrderReportUseCase : public RegistrationOnly<ReportRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

class GetProductConsumptionSummaryReportUseCase : public RegistrationOnly<ReportRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

class GetTopUserHoursReportUseCase : public RegistrationOnly<ReportRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

class GetUserTimeReportUseCase : public RegistrationOnly<ReportRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

class GetWorkOrderMaterialUsageReportUseCase : public RegistrationOnly<ReportRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

class GetWorkOrderSummaryReportUseCase : public RegistrationOnly<ReportRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};

class GetWorkOrderDetailReportUseCase : public RegistrationOnly<ReportRepository>
{
public:
    using RegistrationOnly::RegistrationOnly;
};
