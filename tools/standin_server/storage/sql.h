#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include "storage/sql_failure.h"

#include <optional>

// Runs statements with bound values only; a failed statement throws SqlFailure.
class Sql
{
public:
    explicit Sql(QSqlDatabase db) : m_db(std::move(db)) {}

    QSqlQuery run(const QString &statement, const QVariantList &values = {}) const;
    // The first row of a query, or nothing when it has none.
    std::optional<QSqlQuery> first(const QString &statement, const QVariantList &values = {}) const;
    QVariant scalar(const QString &statement, const QVariantList &values = {}) const;
    // Rows changed by a write statement.
    int write(const QString &statement, const QVariantList &values = {}) const;

    QSqlDatabase database() const { return m_db; }

private:
    QSqlDatabase m_db;
};
