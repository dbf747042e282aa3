#pragma once

#include <QCoroTask>

#include <functional>
#include <memory>

// An asynchronous permission check of a row. Each predicate is its own object: two
// predicates of the same shape keep their own cached answers.
template<typename T>
class TCrudPredicate
{
public:
    using Check = std::function<QCoro::Task<bool>(const T &row)>;

    TCrudPredicate() = default;
    template<typename F>
    requires std::is_invocable_r_v < QCoro::Task<bool>, F,
    const T & > TCrudPredicate(F check) : m_check(std::make_shared<Check>(std::move(check))) {}

    explicit operator bool() const { return m_check && *m_check; }
    // Stable for the predicate's life and shared by its copies.
    const void *id() const { return m_check.get(); }
    QCoro::Task<bool> operator()(const T &row) const { return (*m_check)(row); }

private:
    std::shared_ptr<Check> m_check;
};
