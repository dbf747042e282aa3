#pragma once

// The remote data source of the reports; the back end gives this client no endpoint of theirs yet.
class ReportRemoteDataSource
{
public:
    virtual ~ReportRemoteDataSource() = default;
};
