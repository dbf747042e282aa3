#pragma once

// The options' repository; nothing calls it yet.
class OptionRepository
{
public:
    virtual ~OptionRepository() = default;
};
