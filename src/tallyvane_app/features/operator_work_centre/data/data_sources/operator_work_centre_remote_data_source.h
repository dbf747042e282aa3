#pragma once

// The remote data source of the operator work centres; the back end gives this client no endpoint of theirs yet.
class OperatorWorkCentreRemoteDataSource
{
public:
    virtual ~OperatorWorkCentreRemoteDataSource() = default;
};
