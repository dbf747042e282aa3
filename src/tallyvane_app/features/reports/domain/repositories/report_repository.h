#pragma once

// The reports' repository; nothing calls it yet.
class ReportRepository
{
public:
    virtual ~ReportRepository() = default;
};
