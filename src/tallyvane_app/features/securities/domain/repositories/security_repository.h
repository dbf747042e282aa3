#pragma once

// The securities' repository; nothing calls it yet.
class SecurityRepository
{
public:
    virtual ~SecurityRepository() = default;
};
