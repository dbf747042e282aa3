#pragma once

// The remote data source of the options; the back end gives this client no endpoint of theirs yet.
class OptionRemoteDataSource
{
public:
    virtual ~OptionRemoteDataSource() = default;
};
