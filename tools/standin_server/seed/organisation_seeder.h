#pragma once

#include "storage/sql.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// Companies, roles with their claims, and one sign-in account for each role.
class OrganisationSeeder
{
public:
    struct Account
    {
        QString userName;
        QString role;
        QString password;
    };

    explicit OrganisationSeeder(const Sql &sql) : m_sql(sql) {}

    // Answers the company the demo data belongs to.
    int seedCompanies();
    void seedRoles();
    // With a password every account gets it; without, each gets its own generated one.
    QList<Account> seedAccounts(int companyId, const std::optional<QString> &password);

    QString roleId(const QString &name) const { return m_roleIds.value(name); }

private:
    const Sql &m_sql;
    QHash<QString, QString> m_roleIds;
};
