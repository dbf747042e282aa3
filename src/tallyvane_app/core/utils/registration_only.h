#pragma once

#include <memory>

// The shape of a class that so far consists of its registration: it takes its
// dependencies, as the service locator looks them up, and calls none of them.
template<class... Dependencies>
class RegistrationOnly
{
public:
    explicit RegistrationOnly(std::shared_ptr<Dependencies>...) {}
};
