/*
 * Seeds everything in one transaction committed at the end, in order of dependency: companies and
 * roles before the accounts that refer to them, and reference records before the activity that
 * picks from them.
 */
#include "seed/demo_seeder.h"

#include "seed/activity_seeder.h"
#include "seed/demo_random.h"
#include "seed/reference_seeder.h"
#include "storage/transaction.h"

QList<OrganisationSeeder::Account> DemoSeeder::seed(const Sql &sql, const Options &options)
{
    Transaction transaction(sql.database());
    OrganisationSeeder organisation(sql);
    const int companyId = organisation.seedCompanies();
    organisation.seedRoles();
    const QList<OrganisationSeeder::Account> accounts = organisation.seedAccounts(companyId, options.password);

    if (options.withDemoRecords) {
        // Both seeders share this generator, so an extra draw in the first also changes what the
        // second produces.
        DemoRandom random;
        const SeededRecords records =
            ReferenceSeeder(sql, random).seed(companyId, 2, organisation.roleId(QStringLiteral("Guest")));
        ActivitySeeder(sql, random, records).seed(options.today);
    }
    transaction.commit();
    return accounts;
}
