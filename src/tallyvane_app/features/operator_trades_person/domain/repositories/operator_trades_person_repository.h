#pragma once

// The operator trades persons' repository; nothing calls it yet.
class OperatorTradesPersonRepository
{
public:
    virtual ~OperatorTradesPersonRepository() = default;
};
