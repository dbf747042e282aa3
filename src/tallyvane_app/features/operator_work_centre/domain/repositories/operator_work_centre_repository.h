#pragma once

// The operator work centres' repository; nothing calls it yet.
class OperatorWorkCentreRepository
{
public:
    virtual ~OperatorWorkCentreRepository() = default;
};
