#pragma once

// The remote data source of the operator trades persons; the back end gives this client no endpoint of theirs yet.
class OperatorTradesPersonRemoteDataSource
{
public:
    virtual ~OperatorTradesPersonRemoteDataSource() = default;
};
