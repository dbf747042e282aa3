/*
 * Serves the users list and the administration of accounts. Each route names the claim it needs,
 * and handlers that act on one account or assign a role also call RoleGuard before they write.
 * Creating an account checks everything first, then hands the password to the hashing queue and
 * inserts the row in the callback that receives the hash. Most changes answer with the account
 * read back from the database, so the client sees what was stored.
 */
#include "users/users_endpoints.h"

#include "auth/password_rules.h"
#include "auth/permission_catalogue.h"
#include "auth/role_guard.h"
#include "core/api_error.h"
#include "core/body_reader.h"
#include "core/ids.h"
#include "core/paged_query.h"
#include "core/sql_values.h"
#include "users/user_rows.h"

namespace {

// Route options for the routes that change something; the two reading helpers elsewhere in the
// table are replaced by this one where a claim guards a write.
RouteOptions needs(const QString &claim, bool readsBody = false)
{
    RouteOptions options;
    options.claim = claim;
    options.readsBody = readsBody;
    return options;
}

} // namespace

void UsersEndpoints::registerRoutes(Router &router)
{
    router.add(
        QStringLiteral("POST"), QStringLiteral("/api/Users/paginated-list"),
        [this](ApiRequest &r) { return list(r); }, RouteOptions::reading(Permissions::usersView, true));
    router.add(
        QStringLiteral("POST"), QStringLiteral("/api/Users/api/users"),
        [this](ApiRequest &r) { return create(r); }, needs(Permissions::usersModify, true));
    router.add(
        QStringLiteral("PUT"), QStringLiteral("/api/Users/{id}"), [this](ApiRequest &r) { return update(r); },
        needs(Permissions::usersModify, true));
    router.add(
        QStringLiteral("DELETE"), QStringLiteral("/api/Users/{id}/delete"),
        [this](ApiRequest &r) { return remove(r); }, needs(Permissions::usersDelete));
    // These two routes change data although they are GET, so they take the modify claim through
    // needs and not RouteOptions::reading.
    router.add(
        QStringLiteral("GET"), QStringLiteral("/api/Users/{id}/activate"),
        [this](ApiRequest &r) { return setLocked(r, false); }, needs(Permissions::usersModify));
    router.add(
        QStringLiteral("GET"), QStringLiteral("/api/Users/{id}/deactivate"),
        [this](ApiRequest &r) { return setLocked(r, true); }, needs(Permissions::usersModify));
}

HttpReply UsersEndpoints::list(const ApiRequest &request) const
{
    // Using the column list of UserRows is what lets UserRows::account convert each row in the
    // answer.
    PagedQuery query(m_sql, UserRows::select(), UserRows::from());
    // Pairs the field name a client uses with the SQL expression behind it. The role maps to
    // r.name, which exists only through the join in UserRows::from.
    const PagedQuery::Columns columns = {
        {QStringLiteral("userName"), QStringLiteral("u.user_name")},
        {QStringLiteral("firstName"), QStringLiteral("u.first_name")},
        {QStringLiteral("lastName"), QStringLiteral("u.last_name")},
        {QStringLiteral("email"), QStringLiteral("u.email")},
        {QStringLiteral("phoneNumber"), QStringLiteral("u.phone_number")},
        {QStringLiteral("role"), QStringLiteral("r.name")},
    };
    // The id after the user name settles ties, so the order of rows stays the same from one page
    // to the next.
    query.searchIn(columns).sortBy(columns, QStringLiteral("u.user_name, u.id"));
    return query.answer(request, &UserRows::account);
}

HttpReply UsersEndpoints::create(const ApiRequest &request) const
{
    const BodyReader body(request.body);
    // Trimmed before the check for a free name and before storing, so " anna " and "anna" are the
    // same name.
    const QString userName = body.requiredText("username").trimmed();
    const QString password = body.text("password");
    PasswordRules::require(password, body.text("conformPassword"));
    const QString roleName = body.requiredText("role");
    // Runs before the role id is fetched and before any hashing, so a refused role costs no
    // password work.
    RoleGuard::requireRoleWithinClaims(m_sql, request.caller(), roleName);
    const QVariant roleId = m_sql.scalar(QStringLiteral("SELECT id FROM roles WHERE name = ?"), {roleName});

    // Only a super-user places accounts in another company; everyone else adds to their own.
    int companyId = request.caller().companyId;
    if (request.caller().isSuperUser()) {
        bool ok = false;
        // " 12 " is trimmed and read as 12. For "12a" ok becomes false, and the request is refused
        // without asking the companies table; a number with no matching company gets the same
        // error.
        companyId = body.requiredText("companyId").trimmed().toInt(&ok);
        if (!ok || m_sql.scalar(QStringLiteral("SELECT 1 FROM companies WHERE id = ?"), {companyId}).isNull())
            throw ApiError::badRequest(QStringLiteral("There is no company ") + body.text("companyId")
                                       + QLatin1Char('.'));
    }
    // Holds its own copy of userName because it is used twice: at once below, and again from the
    // hashing callback, when the locals of create may be gone.
    const auto requireFreeName = [this, userName] {
        if (!m_sql.scalar(QStringLiteral("SELECT 1 FROM users WHERE user_name = ?"), {userName}).isNull())
            throw ApiError::conflict(QStringLiteral("The user name ") + userName
                                     + QStringLiteral(" is already taken."));
    };
    // This early check spares the hashing when the name is already taken; the one in the callback
    // covers the time in between.
    requireFreeName();

    // Read out of the body now, so the callback depends on copied values and not on the request.
    const QString firstName = body.text("firstName");
    const QString lastName = body.text("lastName");
    const QString email = body.text("email");
    const QString phoneNumber = body.text("phoneNumber");
    // The callback captures copies plus this, so the endpoints object must outlive any pending
    // hash. Only the hash reaches the INSERT, not the password.
    return m_passwordChecks.afterHashing(password, [=, this](const QByteArray &hash) {
        // Another request may have taken the name while the password was hashed.
        requireFreeName();
        const QString id = Ids::create();
        m_sql.run(QStringLiteral("INSERT INTO users (id, user_name, password_hash, first_name, "
                                 "last_name, email, phone_number, role_id, company_id) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {id, userName, hash, emptyAsNull(firstName), emptyAsNull(lastName), emptyAsNull(email),
                   emptyAsNull(phoneNumber), roleId, companyId});
        return HttpReply::json(UserRows::fetchAccount(m_sql, id));
    });
}

HttpReply UsersEndpoints::update(const ApiRequest &request) const
{
    const QString id = request.param(QStringLiteral("id"));
    // The guard comes before the UPDATE, so an exception from it leaves the row untouched.
    RoleGuard::requireAccountWithinClaims(m_sql, request.caller(), id);
    const BodyReader body(request.body);
    // A trades-person rename sends only the names; null leaves a value as it is.
    m_sql.run(QStringLiteral("UPDATE users SET first_name = COALESCE(?, first_name), "
                             "last_name = COALESCE(?, last_name), email = COALESCE(?, email), "
                             "phone_number = COALESCE(?, phone_number) WHERE id = ?"),
              {orNull(body.optionalText("firstName")), orNull(body.optionalText("lastName")),
               orNull(body.optionalText("email")), orNull(body.optionalText("phoneNumber")), id});
    // The UPDATE itself does not complain when no row matches; this read is what turns a vanished
    // id into a not-found error.
    return HttpReply::json(UserRows::fetchAccount(m_sql, id));
}

HttpReply UsersEndpoints::remove(const ApiRequest &request) const
{
    const QString id = request.param(QStringLiteral("id"));
    RoleGuard::requireAccount(m_sql, request.caller(), id);
    // Lets the database decide whether the user is still referenced, instead of querying first, so
    // no reference can slip in between a check and the delete.
    try {
        m_sql.run(QStringLiteral("DELETE FROM users WHERE id = ?"), {id});
    } catch (const SqlFailure &failure) {
        // Only a constraint failure becomes a conflict; the bare throw passes any other failure on
        // unchanged.
        if (!failure.isConstraint())
            throw;
        throw ApiError::conflict(QStringLiteral("The user is linked to a trades person and cannot be deleted."));
    }
    return HttpReply::text(QStringLiteral("User deleted."));
}

HttpReply UsersEndpoints::setLocked(const ApiRequest &request, bool locked) const
{
    const QString id = request.param(QStringLiteral("id"));
    RoleGuard::requireAccount(m_sql, request.caller(), id);
    m_sql.run(QStringLiteral("UPDATE users SET locked = ? WHERE id = ?"), {locked ? 1 : 0, id});
    // The two directions answer differently: locking returns plain text, unlocking returns the
    // account as JSON. A client that parses the reply depends on this.
    if (locked)
        return HttpReply::text(QStringLiteral("User locked."));
    return HttpReply::json(UserRows::fetchAccount(m_sql, id));
}
