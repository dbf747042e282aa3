/*
 * Creates the companies, the roles with their claims and the sign-in accounts that later seeding
 * builds on. Roles must be seeded before accounts, because seedRoles fills the name-to-id map that
 * roleId reads, both here and for callers that need a role for other users.
 */
#include "seed/organisation_seeder.h"

#include "auth/password_hasher.h"
#include "auth/permission_catalogue.h"
#include "core/ids.h"

// The ids are fixed in the SQL, so the returned 1 must stay the id of the first row. The demo
// seeding likewise refers to the second company as 2.
int OrganisationSeeder::seedCompanies()
{
    m_sql.run(QStringLiteral("INSERT INTO companies (id, name, code, description) VALUES "
                             "(1, 'Quarry Lane Engineering', 'QLE', 'Heavy plant repair and overhaul'), "
                             "(2, 'Harbour Row Fabrication', 'HRF', NULL)"));
    return 1;
}

void OrganisationSeeder::seedRoles()
{
    for (const auto &role : PermissionCatalogue::roles()) {
        const QString id = Ids::create();
        // The generated id is kept under the role's name, as accounts know their role only by
        // name.
        m_roleIds.insert(role.name, id);
        m_sql.run(QStringLiteral("INSERT INTO roles (id, name, priority) VALUES (?, ?, ?)"),
                  {id, role.name, role.priority});
        for (const QString &claim : role.claims)
            m_sql.run(QStringLiteral("INSERT INTO role_claims (role_id, claim) VALUES (?, ?)"), {id, claim});
    }
}

QList<OrganisationSeeder::Account> OrganisationSeeder::seedAccounts(int companyId,
                                                                    const std::optional<QString> &password)
{
    struct Person
    {
        const char *userName;
        const char *role;
        const char *firstName;
        const char *lastName;
    };
    // Each role text must match a catalogue name exactly, since roleId returns an empty string for
    // a name it doesn't hold.
    static const Person people[] = {
        {"superuser", "SuperUser", "Morgan", "Ellery"}, {"admin", "Admin", "Priya", "Nandakumar"},
        {"timeadmin", "TimeAdmin", "Declan", "Shaw"},   {"inventoryadmin", "InventoryAdmin", "Ingrid", "Holm"},
        {"guest", "Guest", "Tomas", "Reyes"},           {"customer", "Customer", "Aisha", "Bello"},
    };
    // One given password is hashed once for all the accounts that share it.
    const QByteArray sharedHash = password ? PasswordHasher::hash(*password) : QByteArray();

    QList<Account> accounts;
    int index = 0;
    for (const Person &person : people) {
        const QString userName = QString::fromLatin1(person.userName);
        const QString role = QString::fromLatin1(person.role);
        // Without a given password, each account gets its own generated one and its own hash.
        const QString secret = password ? *password : PasswordHasher::generate();
        const QByteArray hash = password ? sharedHash : PasswordHasher::hash(secret);
        m_sql.run(QStringLiteral("INSERT INTO users (id, user_name, password_hash, first_name, "
                                 "last_name, email, phone_number, role_id, company_id) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {Ids::create(), userName, hash, QString::fromLatin1(person.firstName),
                   QString::fromLatin1(person.lastName), userName + QStringLiteral("@quarrylane.example"),
                   QStringLiteral("04000001%1").arg(++index, 2, 10, QLatin1Char('0')), roleId(role), companyId});
        // The users table holds only the hash, so this list is how the caller learns a generated
        // password.
        accounts.append({userName, role, secret});
    }
    return accounts;
}
