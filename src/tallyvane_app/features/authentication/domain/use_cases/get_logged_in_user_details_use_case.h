#pragma once

#include <memory>

class AuthenticationLocalDataSource;

// Registered with its dependency; nothing in the program runs it.
class GetLoggedInUserDetailsUsecase
{
public:
    explicit GetLoggedInUserDetailsUsecase(std::shared_ptr<AuthenticationLocalDataSource> dependency)
        : m_dependency(std::move(dependency))
    {
    }

private:
    std::shared_ptr<AuthenticationLocalDataSource> m_dependency;
};
