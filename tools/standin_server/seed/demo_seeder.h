#pragma once

#include "seed/organisation_seeder.h"
#include "storage/sql.h"

#include <QDate>

#include <optional>

// Fills a new database: the organisation always, the demo records unless asked for none.
class DemoSeeder
{
public:
    struct Options
    {
        std::optional<QString> password;
        bool withDemoRecords = true;
        QDate today = QDate::currentDate();
    };

    static QList<OrganisationSeeder::Account> seed(const Sql &sql, const Options &options);
};
