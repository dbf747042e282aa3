#pragma once

// The operator options' repository; nothing calls it yet.
class OperatorOptionRepository
{
public:
    virtual ~OperatorOptionRepository() = default;
};
