#pragma once

#include <QCoroTask>

#include <functional>

// Runs a record-table action to its end; a failure is written to the console and
// swallowed, nothing is shown and nothing is undone.
namespace TCrudActionRunner {
QCoro::Task<> perform(std::function<QCoro::Task<>()> action);
} // namespace TCrudActionRunner
