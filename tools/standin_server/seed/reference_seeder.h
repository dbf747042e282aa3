#pragma once

#include "seed/demo_random.h"
#include "seed/seeded_records.h"
#include "storage/sql.h"

// Activity types, work centres, readers, trades persons with their users, work orders with
// their operations, and products with stock.
class ReferenceSeeder
{
public:
    ReferenceSeeder(const Sql &sql, DemoRandom &random) : m_sql(sql), m_random(random) {}

    SeededRecords seed(int companyId, int secondCompanyId, const QString &tradesRoleId);

private:
    void seedClassifications(SeededRecords &records);
    QList<QString> seedWorkCentres();
    void seedReaders(SeededRecords &records, const QList<QString> &workCentres, int companyId);
    void seedTradesPersons(SeededRecords &records, const QList<QString> &workCentres, int companyId,
                           const QString &roleId);
    void seedWorkOrders(SeededRecords &records, int companyId, int secondCompanyId);
    void seedProducts(SeededRecords &records, int companyId);

    const Sql &m_sql;
    DemoRandom &m_random;
};
