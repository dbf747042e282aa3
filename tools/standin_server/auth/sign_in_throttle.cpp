/*
 * Counts failed sign-ins per user name and per client address in two in-memory tables, and tells
 * whether an attempt may go ahead. A caller asks allows() before it checks a password, then
 * reports the outcome through recordFailure() or recordSuccess(). Pauses are stored as end times
 * on the throttle's clock, so they run out without a timer. Old records are cleared only when a
 * failure is recorded.
 */
#include "auth/sign_in_throttle.h"

#include "core/standin_http_server.h"

#include <QElapsedTimer>

namespace {

constexpr qint64 maxPauseMs = 15 * 60 * 1000;
constexpr qint64 quietMs = 15 * 60 * 1000;

SignInThrottle::Clock steadyClock()
{
    // Shared so that each copy of the returned function keeps the timer alive and measures from
    // the same start.
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [timer] { return timer->elapsed(); };
}

} // namespace

// At least one record is kept: with a bound of 0, recordOf would try to evict from an empty table.
SignInThrottle::SignInThrottle(qint64 basePauseMs, Clock clock, int maxRecords)
    : m_basePauseMs(basePauseMs),
      m_clock(clock ? std::move(clock) : steadyClock()),
      m_maxRecords(qMax(1, maxRecords))
{
}

SignInThrottle::Record &SignInThrottle::recordOf(QHash<QString, Record> &records, const QString &key)
{
    auto found = records.find(key);
    if (found != records.end())
        return *found;
    if (records.size() >= m_maxRecords) {
        // A scan of the whole table, run only when a new key meets a full one.
        auto oldest = records.begin();
        for (auto it = records.begin(); it != records.end(); ++it) {
            if (it->lastFailure < oldest->lastFailure)
                oldest = it;
        }
        records.erase(oldest);
    }
    return records[key];
}

QString SignInThrottle::nameKey(const QString &userName)
{
    // User names compare without regard to case, as the accounts table does.
    return userName.trimmed().toCaseFolded();
}

bool SignInThrottle::allows(const QString &userName, const QString &address) const
{
    const qint64 now = m_clock();
    const auto name = m_names.constFind(nameKey(userName));
    if (name != m_names.cend() && name->pausedUntil > now)
        return false;
    const auto from = m_addresses.constFind(address);
    return from == m_addresses.cend() || from->pausedUntil <= now;
}

qint64 SignInThrottle::count(Record &record, int freeFailures, qint64 now) const
{
    ++record.failures;
    record.lastFailure = now;
    const int over = record.failures - freeFailures;
    if (over < 0)
        return 0;
    // With 5 free failures and a base of 1000 ms, the fifth failure gives over = 0 and a pause of
    // 1000 ms, the sixth 2000 and the seventh 4000. The loop stops at the maximum, so a long run
    // of failures cannot overflow the product.
    qint64 pause = m_basePauseMs;
    for (int i = 0; i < over && pause < maxPauseMs; ++i)
        pause *= 2;
    pause = qMin(pause, maxPauseMs);
    record.pausedUntil = now + pause;
    return pause;
}

void SignInThrottle::recordFailure(const QString &userName, const QString &address)
{
    const qint64 now = m_clock();
    // Done before any record is fetched, since removing entries could invalidate the references
    // taken below.
    forgetQuiet(now);
    Record &name = recordOf(m_names, nameKey(userName));
    if (const qint64 pause = count(name, failuresPerName, now))
        qCWarning(lcStandin).nospace() << "sign-in refused for the user name " << userName.trimmed() << " for "
                                       << pause << " ms after " << name.failures << " failures";
    Record &from = recordOf(m_addresses, address);
    if (const qint64 pause = count(from, failuresPerAddress, now))
        qCWarning(lcStandin).nospace() << "sign-in refused from " << address << " for " << pause << " ms after "
                                       << from.failures << " failures";
}

void SignInThrottle::recordSuccess(const QString &userName)
{
    // The address keeps its count, so one good sign-in does not wipe out failures against other
    // names from there.
    m_names.remove(nameKey(userName));
}

void SignInThrottle::forgetQuiet(qint64 now)
{
    for (QHash<QString, Record> *records : {&m_names, &m_addresses}) {
        records->removeIf([now](const QHash<QString, Record>::iterator it) {
            // Quiet time runs from the later of the two: after a full 15-minute pause the record
            // stays 15 minutes more, and a failure in that time goes on doubling.
            return now - qMax(it->lastFailure, it->pausedUntil) > quietMs;
        });
    }
}
