#pragma once

#include <exception>

namespace UsersLog {

// The console line "Error: " and the error, written by the users use cases before they
// let a failure continue.
void error(const std::exception &error);

} // namespace UsersLog
