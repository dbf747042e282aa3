#pragma once

// The remote data source of the securities; the back end gives this client no endpoint of theirs yet.
class SecurityRemoteDataSource
{
public:
    virtual ~SecurityRemoteDataSource() = default;
};
