/*
 * Lets signed-in users read and change their own record. Both routes take the user id from the
 * caller and not from the path or body, so a request cannot name another account. An update writes
 * first and then reads the row back, so both routes answer in the same form.
 */
#include "users/current_user_endpoints.h"

#include "core/body_reader.h"
#include "core/sql_values.h"
#include "users/user_rows.h"

void CurrentUserEndpoints::registerRoutes(Router &router)
{
    router.add(
        QStringLiteral("GET"), QStringLiteral("/api/User"),
        [this](ApiRequest &r) { return HttpReply::json(UserRows::fetchCurrentUser(m_sql, r.caller().userId)); },
        RouteOptions::reading());
    RouteOptions withBody;
    withBody.readsBody = true;
    router.add(
        QStringLiteral("POST"), QStringLiteral("/api/User/update"), [this](ApiRequest &r) { return update(r); },
        withBody);
}

HttpReply CurrentUserEndpoints::update(const ApiRequest &request) const
{
    const BodyReader body(request.body);
    // A value left out or null keeps what is stored.
    m_sql.run(QStringLiteral("UPDATE users SET first_name = COALESCE(?, first_name), "
                             "last_name = COALESCE(?, last_name), email = COALESCE(?, email), "
                             "phone_number = COALESCE(?, phone_number) WHERE id = ?"),
              {orNull(body.optionalText("firstName")), orNull(body.optionalText("lastName")),
               orNull(body.optionalText("email")), orNull(body.optionalText("phoneNumber")),
               request.caller().userId});
    // Reading the row again returns the values COALESCE kept as well as the changed ones, and
    // reports not found if the caller's row is gone.
    return HttpReply::json(UserRows::fetchCurrentUser(m_sql, request.caller().userId));
}
