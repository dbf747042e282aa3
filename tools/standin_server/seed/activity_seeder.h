#pragma once

#include "seed/demo_random.h"
#include "seed/seeded_records.h"
#include "storage/sql.h"

#include <QDate>
#include <QDateTime>
#include <QVariant>

// Two working weeks of shop-floor activity before the given day: raw scans and the
// processing times built from them (the older ones converted, with their work-order times),
// processing stocks, and product usage.
class ActivitySeeder
{
public:
    ActivitySeeder(const Sql &sql, DemoRandom &random, const SeededRecords &records)
        : m_sql(sql), m_random(random), m_records(records)
    {
    }

    void seed(const QDate &today);

private:
    struct Send
    {
        bool converted = false;
        QString time;
        QString batchNumber;
        QString batchId;
    };

    static QList<QDate> workingDaysBefore(const QDate &today, int count);
    void seedTimes(const QDate &day, const Send &send, bool lastDay);
    void seedPersonDay(const SeededRecords::TradesPerson &person, const QDate &day, const Send &send,
                       bool lastDay);
    QString insertRaw(const QString &readerId, const SeededRecords::TradesPerson &person,
                      const SeededRecords::WorkOrder &order, const SeededRecords::Operation &op,
                      const QDateTime &time, const char *type);
    void seedStocks(const QDate &day, const Send &send);
    void seedUsage(const QList<QDate> &days);

    const Sql &m_sql;
    DemoRandom &m_random;
    const SeededRecords &m_records;
};
