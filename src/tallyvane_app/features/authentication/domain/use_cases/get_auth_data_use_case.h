#pragma once

#include <memory>

class AuthenticationRepository;

// Registered with its dependency; nothing in the program runs it.
class GetAuthDataUseCase
{
public:
    explicit GetAuthDataUseCase(std::shared_ptr<AuthenticationRepository> dependency)
        : m_dependency(std::move(dependency))
    {
    }

private:
    std::shared_ptr<AuthenticationRepository> m_dependency;
};
