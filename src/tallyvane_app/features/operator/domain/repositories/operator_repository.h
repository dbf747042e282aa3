#pragma once

// The operators' repository; nothing calls it yet.
class OperatorRepository
{
public:
    virtual ~OperatorRepository() = default;
};
