/*
 * Answers permission questions at once from a two-level map, keyed by row and then by predicate
 * address, while the real checks run as coroutines. canPerformSync plants a guess and starts
 * update; update and recheck both end in store, which alone emits rowChanged. A coroutine that
 * outlasts the cache notices through its weak pointer to m_alive.
 */
#include "qo_widgets/widgets/crud_table/t_crud_permission_cache.h"

#include <exception>

namespace {

// Taken by value: the coroutine frame must keep the check and its captures alive across the await.
QCoro::Task<bool> runCheck(TCrudPermissionCache::Check check)
{
    try {
        const bool answer = co_await check();
        co_return answer;
    } catch (...) {
        co_return false;
    }
}

} // namespace

TCrudPermissionCache::TCrudPermissionCache(QObject *parent) : QObject(parent) {}

TCrudPermissionCache::~TCrudPermissionCache()
{
    m_alive.reset();
}

bool TCrudPermissionCache::canPerformSync(const QString &row, const void *predicate, const Check &check)
{
    if (!predicate || !check)
        return true;
    QHash<const void *, bool> &entry = m_answers[row];
    const auto it = entry.constFind(predicate);
    if (it != entry.constEnd())
        return *it;
    // Stored before the check starts, because store ignores a row without an entry and a second
    // call meanwhile must not ask again.
    entry.insert(predicate, true);
    update(row, predicate, check);
    // A predicate that answers at once has stored its answer already.
    return m_answers.value(row).value(predicate, true);
}

QCoro::Task<> TCrudPermissionCache::update(QString row, const void *predicate, Check check)
{
    const std::weak_ptr<int> alive = m_alive;
    auto asking = runCheck(std::move(check));
    const bool answer = co_await asking;
    if (alive.expired())
        co_return;
    store(row, predicate, answer);
}

QCoro::Task<bool> TCrudPermissionCache::recheck(QString row, const void *predicate, Check check)
{
    if (!predicate || !check)
        co_return true;
    const std::weak_ptr<int> alive = m_alive;
    auto asking = runCheck(std::move(check));
    const bool answer = co_await asking;
    if (!alive.expired())
        store(row, predicate, answer);
    co_return answer;
}

void TCrudPermissionCache::store(const QString &row, const void *predicate, bool value)
{
    const auto it = m_answers.find(row);
    if (it == m_answers.end())
        return;
    const auto old = it->constFind(predicate);
    // An answer equal to the guess stays silent, so confirming true rebuilds no buttons.
    if (old != it->constEnd() && *old == value)
        return;
    it->insert(predicate, value);
    emit rowChanged(row);
}

void TCrudPermissionCache::drop(const QString &row)
{
    m_answers.remove(row);
}

void TCrudPermissionCache::clear()
{
    m_answers.clear();
}
