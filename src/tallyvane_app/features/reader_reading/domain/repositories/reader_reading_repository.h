#pragma once

// The reader readings' repository; nothing calls it yet.
class ReaderReadingRepository
{
public:
    virtual ~ReaderReadingRepository() = default;
};
