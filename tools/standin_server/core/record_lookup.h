#pragma once

#include "storage/sql.h"

#include <QString>

// Checks the ids and numbers a request refers to, answering 400 for ones that do not exist.
class RecordLookup
{
public:
    explicit RecordLookup(const Sql &sql) : m_sql(sql) {}

    QString workOrderIdByNumber(const QString &number) const;
    // table and label come from the code, never from a request.
    void requireId(const char *table, const QString &id, const QString &label) const;
    bool exists(const char *table, const QVariant &id) const;

private:
    const Sql &m_sql;
};
