#pragma once

// The remote data source of the operator options; the back end gives this client no endpoint of theirs yet.
class OperatorOptionRemoteDataSource
{
public:
    virtual ~OperatorOptionRemoteDataSource() = default;
};
