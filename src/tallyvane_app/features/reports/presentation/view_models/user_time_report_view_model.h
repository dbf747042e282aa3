#pragma once

// One row of a report; the report has no fields yet.
struct UserTimeReportViewModel
{};
