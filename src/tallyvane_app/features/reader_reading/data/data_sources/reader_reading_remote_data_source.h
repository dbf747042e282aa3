#pragma once

// The remote data source of the reader readings; the back end gives this client no endpoint of theirs yet.
class ReaderReadingRemoteDataSource
{
public:
    virtual ~ReaderReadingRemoteDataSource() = default;
};
