#pragma once

#include <QHash>
#include <QString>

#include <functional>

// Slows password guessing. After five failed sign-ins for one user name, that name is refused
// for a pause that doubles with every further failure; an address with too many failures,
// whatever names it tried, is refused the same way. Attempts refused during a pause are not
// checked and do not count. A record is forgotten once quiet for a while after its pause, and
// past a bound on the records kept, the one with the oldest failure goes first.
class SignInThrottle
{
public:
    // Milliseconds on a clock that never goes back.
    using Clock = std::function<qint64()>;

    static constexpr int failuresPerName = 5;
    static constexpr int failuresPerAddress = 20;
    static constexpr int defaultMaxRecords = 10000;

    // maxRecords bounds the names and the addresses kept, each.
    explicit SignInThrottle(qint64 basePauseMs, Clock clock = {}, int maxRecords = defaultMaxRecords);

    // Whether an attempt for this name from this address is checked now.
    bool allows(const QString &userName, const QString &address) const;
    void recordFailure(const QString &userName, const QString &address);
    void recordSuccess(const QString &userName);

private:
    struct Record
    {
        int failures = 0;
        qint64 pausedUntil = 0;
        qint64 lastFailure = 0;
    };

    // Counts a failure; answers the pause it starts, 0 for none.
    qint64 count(Record &record, int freeFailures, qint64 now) const;
    void forgetQuiet(qint64 now);
    // The record of key, made room for when new.
    Record &recordOf(QHash<QString, Record> &records, const QString &key);
    static QString nameKey(const QString &userName);

    qint64 m_basePauseMs;
    Clock m_clock;
    int m_maxRecords;
    QHash<QString, Record> m_names;
    QHash<QString, Record> m_addresses;
};
