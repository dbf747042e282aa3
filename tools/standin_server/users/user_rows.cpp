/*
 * Reads users joined with their role and turns rows into JSON. The column list and the FROM clause
 * are kept as separate pieces, so the single-row fetches here and the paged users list build on
 * the same query. The converters look columns up by alias, which binds them to the names given in
 * the column list. A fetch that finds no row throws a not-found error, so callers get a complete
 * object or an exception.
 */
#include "users/user_rows.h"

#include "core/api_error.h"
#include "core/json_values.h"

using namespace JsonValues;

QString UserRows::select()
{
    // The aliases are a contract with account and currentUser: renaming one here without changing
    // the lookups there would make that value come back invalid. u.id and r.name also need theirs
    // because both tables have an id.
    return QStringLiteral("u.id AS id, u.first_name AS first_name, u.last_name AS last_name, "
                          "u.user_name AS user_name, u.email AS email, "
                          "u.phone_number AS phone_number, u.company_id AS company_id, "
                          "r.name AS role, u.licensee_id AS licensee_id, "
                          "u.tenant_id AS tenant_id, u.locked AS locked");
}

QString UserRows::from()
{
    // An inner join, so a user whose role_id matches no role would be missing from lists and
    // reported as not found by the fetches.
    return QStringLiteral("FROM users u JOIN roles r ON r.id = u.role_id");
}

Json UserRows::account(const QSqlQuery &row)
{
    Json user = Json::object();
    user["id"] = textOrNull(row.value("id"));
    user["firstName"] = textOrNull(row.value("first_name"));
    user["lastName"] = textOrNull(row.value("last_name"));
    user["userName"] = textOrNull(row.value("user_name"));
    user["email"] = textOrNull(row.value("email"));
    user["phoneNumber"] = textOrNull(row.value("phone_number"));
    user["companyId"] = integerOrNull(row.value("company_id"));
    user["role"] = textOrNull(row.value("role"));
    user["licenseeId"] = textOrNull(row.value("licensee_id"));
    user["tenantId"] = textOrNull(row.value("tenant_id"));
    // The stored lock flag goes out under the name isLockoutEnabled, so true means the account is
    // locked.
    user["isLockoutEnabled"] = boolean(row.value("locked"));
    return user;
}

Json UserRows::currentUser(const QSqlQuery &row)
{
    // The query also reads company_id and locked, but this form leaves them out; a field added to
    // account does not appear here by itself.
    Json user = Json::object();
    user["id"] = textOrNull(row.value("id"));
    user["firstName"] = textOrNull(row.value("first_name"));
    user["lastName"] = textOrNull(row.value("last_name"));
    user["userName"] = textOrNull(row.value("user_name"));
    user["email"] = textOrNull(row.value("email"));
    user["phoneNumber"] = textOrNull(row.value("phone_number"));
    user["role"] = textOrNull(row.value("role"));
    user["licenseeId"] = textOrNull(row.value("licensee_id"));
    user["tenantId"] = textOrNull(row.value("tenant_id"));
    return user;
}

Json UserRows::fetchAccount(const Sql &sql, const QString &id)
{
    // The separating spaces are added here because neither piece begins or ends with one.
    auto row = sql.first(QStringLiteral("SELECT ") + select() + QLatin1Char(' ') + from()
                             + QStringLiteral(" WHERE u.id = ?"),
                         {id});
    if (!row)
        throw ApiError::notFound(QStringLiteral("User"));
    return account(*row);
}

Json UserRows::fetchCurrentUser(const Sql &sql, const QString &id)
{
    auto row = sql.first(QStringLiteral("SELECT ") + select() + QLatin1Char(' ') + from()
                             + QStringLiteral(" WHERE u.id = ?"),
                         {id});
    if (!row)
        throw ApiError::notFound(QStringLiteral("User"));
    return currentUser(*row);
}
