#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// Read-only queries on a running stand-in's database: what the service holds after a
// test's steps, seen without going through the program under test.
class StandinRows
{
public:
    explicit StandinRows(const QString &databasePath);
    ~StandinRows();
    StandinRows(const StandinRows &) = delete;
    StandinRows &operator=(const StandinRows &) = delete;

    bool isOpen() const;
    // Every row of the query, keyed by column name; empty (after a warning) on an error.
    QList<QVariantMap> select(const QString &sql, const QVariantList &binds = {}) const;
    // The first column of the first row, or an invalid value.
    QVariant value(const QString &sql, const QVariantList &binds = {}) const;

private:
    QString m_connection;
};
