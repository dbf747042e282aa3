#pragma once

// The remote data source of the operators; the back end gives this client no endpoint of theirs yet.
class OperatorRemoteDataSource
{
public:
    virtual ~OperatorRemoteDataSource() = default;
};
