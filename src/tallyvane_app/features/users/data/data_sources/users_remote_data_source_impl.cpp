/*
 * Carries out the users, roles and permissions calls over ApiClient. Each call builds a path,
 * awaits the reply, checks the JSON kind and parses it into models. A reply of the wrong kind is
 * raised as JsonError, which joins transport errors in the same catch block, where it is logged
 * and turned into none or an empty list. An empty reply takes the same result without a log line
 * here. The parsing helpers throw, so they belong inside a try block.
 */
#include "features/users/data/data_sources/users_remote_data_source_impl.h"

#include "core/clients/api_client.h"
#include "core/clients/api_path.h"
#include "features/users/users_logging.h"

namespace {
// Joins the label and the exception text into one warning in the lcUsers category; noquote keeps
// QDebug from wrapping the QString in quotes and escaping it.
void report(const QString &message, const std::exception &error)
{
    qCWarning(lcUsers).noquote() << message + QString::fromUtf8(error.what());
}

// The users path ends with a slash and the roles path does not. Appending "paginated-list" to the
// first gives "/api/Users/paginated-list", while anything appended to the second needs its own
// slash first.
const QString users = QStringLiteral("/api/Users/");
const QString roles = QStringLiteral("/api/Roles");

// Shared by create, update and activate. An empty reply becomes none; anything but a JSON object
// throws, and the calling method's catch block handles it.
std::optional<UsersModel> readUser(const ApiReply &reply)
{
    if (!reply)
        return std::nullopt;
    if (!reply->is_object())
        throw JsonError("expected a user object");
    return UsersModel::fromJson(*reply);
}

// Counterpart of readUser for delete and deactivate, which are answered with a JSON string. An
// object or a number throws rather than being turned into text.
std::optional<QString> readText(const ApiReply &reply)
{
    if (!reply)
        return std::nullopt;
    if (!reply->is_string())
        throw JsonError("expected a text reply");
    return JsonX::toQString(*reply);
}

// Hands back the same reference it was given, so the reply must outlive the loop over it. The
// callers keep the reply in a local variable for that reason.
const Json &requireArray(const Json &reply)
{
    if (!reply.is_array())
        throw JsonError("expected a list");
    return reply;
}
} // namespace

UsersRemoteDataSourceImpl::UsersRemoteDataSourceImpl(std::shared_ptr<ApiClient> apiClient)
    : m_apiClient(std::move(apiClient))
{
}

// Sends the search as a POST body. The result is none on an empty reply or a failure.
QCoro::Task<std::optional<PaginatedResult<UsersModel>>> UsersRemoteDataSourceImpl::getUsers(SearchRequest request,
                                                                                            ViewContext context)
{
    try {
        const ApiReply reply = co_await m_apiClient->postRequest(users + QStringLiteral("paginated-list"),
                                                                 request.toJson(), context);
        if (!reply)
            co_return std::nullopt;
        // The page parser is given the parser for one item, so a user that UsersModel::fromJson
        // rejects makes the parse throw.
        co_return PaginatedResult<UsersModel>::fromJson(*reply, &UsersModel::fromJson);
    } catch (const std::exception &error) {
        report(QStringLiteral("Error: "), error);
        co_return std::nullopt;
    }
}

// None does not prove that no account was created: a reply that is not an object also ends up in
// the catch block, after the service has answered.
QCoro::Task<std::optional<UsersModel>> UsersRemoteDataSourceImpl::createUser(CreateUserRequestModel request,
                                                                             ViewContext context)
{
    try {
        // A creation is sent at most once, even over a dropped connection.
        const ApiReply reply = co_await m_apiClient->postRequestOnce(users + QStringLiteral("api/users"),
                                                                     request.toJson(), context);
        co_return readUser(reply);
    } catch (const std::exception &error) {
        // Only the label and the exception text are logged; the request holds a password and must
        // stay out of this line.
        report(QStringLiteral("Error: "), error);
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<UsersModel>>
UsersRemoteDataSourceImpl::updateUser(QString id, UpdateUserRequestModel request, ViewContext context)
{
    try {
        // The id passes through ApiPath::segment before it joins the path, here and in the other
        // calls that take an id, so that it stays a single path segment.
        const ApiReply reply = co_await m_apiClient->putRequest(users + ApiPath::segment(id), request.toJson(),
                                                                context);
        co_return readUser(reply);
    } catch (const std::exception &error) {
        report(QStringLiteral("Error: "), error);
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<QString>> UsersRemoteDataSourceImpl::deleteUser(QString id, ViewContext context)
{
    try {
        // The id sits in the middle of the path, between the users prefix and the closing
        // "/delete".
        const ApiReply reply = co_await m_apiClient->deleteRequest(
            users + ApiPath::segment(id) + QStringLiteral("/delete"), context);
        co_return readText(reply);
    } catch (const std::exception &error) {
        report(QStringLiteral("Error deleting user: "), error);
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<UsersModel>> UsersRemoteDataSourceImpl::activateUser(QString id, ViewContext context)
{
    try {
        // Activation is sent without a body; the id in the path is the whole input. The answer is
        // the account itself, whereas deactivateUser gets text.
        const ApiReply reply = co_await m_apiClient->getRequest(
            users + ApiPath::segment(id) + QStringLiteral("/activate"), context);
        co_return readUser(reply);
    } catch (const std::exception &error) {
        report(QStringLiteral("Error: "), error);
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<QString>> UsersRemoteDataSourceImpl::deactivateUser(QString id, ViewContext context)
{
    try {
        const ApiReply reply = co_await m_apiClient->getRequest(
            users + ApiPath::segment(id) + QStringLiteral("/deactivate"), context);
        co_return readText(reply);
    } catch (const std::exception &error) {
        report(QStringLiteral("Error : "), error);
        co_return std::nullopt;
    }
}

// Builds the list item by item and keeps the order of the reply. One bad item drops the whole
// result: two role objects followed by a string give an empty list, not two roles.
QCoro::Task<QList<RoleModel>> UsersRemoteDataSourceImpl::getRoles(ViewContext context)
{
    try {
        const ApiReply reply = co_await m_apiClient->getRequest(roles, context);
        QList<RoleModel> list;
        // An empty reply is treated as no roles and is not logged here.
        if (!reply)
            co_return list;
        for (const Json &item : requireArray(*reply)) {
            if (!item.is_object())
                throw JsonError("roles: expected objects");
            list.append(RoleModel::fromJson(item));
        }
        co_return list;
    } catch (const std::exception &error) {
        report(QStringLiteral("Error fetching roles: "), error);
        // The partly filled list belongs to the try block, so a fresh empty one is returned.
        co_return QList<RoleModel>();
    }
}

// Same all-or-nothing reading as getRoles, but the items must be JSON strings.
QCoro::Task<QStringList> UsersRemoteDataSourceImpl::getPolicies(ViewContext context)
{
    try {
        const ApiReply reply = co_await m_apiClient->getRequest(QStringLiteral("/api/Permissions/policies"),
                                                                context);
        QStringList list;
        if (!reply)
            co_return list;
        for (const Json &item : requireArray(*reply)) {
            if (!item.is_string())
                throw JsonError("policies: expected texts");
            list.append(JsonX::toQString(item));
        }
        co_return list;
    } catch (const std::exception &error) {
        report(QStringLiteral("Error fetching policies: "), error);
        co_return QStringList();
    }
}

// Common body of getRolePermissions and getRoleClaims, which differ only in the path. The path is
// taken by value because the coroutine can suspend after the caller's temporary string is gone; a
// reference would dangle.
QCoro::Task<QList<RoleClaimModel>> UsersRemoteDataSourceImpl::fetchClaims(QString path, ViewContext context)
{
    try {
        const ApiReply reply = co_await m_apiClient->getRequest(path, context);
        QList<RoleClaimModel> list;
        if (!reply)
            co_return list;
        for (const Json &item : requireArray(*reply)) {
            if (!item.is_object())
                throw JsonError("claims: expected objects");
            list.append(RoleClaimModel::fromJson(item));
        }
        co_return list;
    } catch (const std::exception &error) {
        report(QStringLiteral("Error: "), error);
        co_return QList<RoleClaimModel>();
    }
}

QCoro::Task<QList<RoleClaimModel>> UsersRemoteDataSourceImpl::getRolePermissions(QString roleName,
                                                                                 ViewContext context)
{
    // Not a coroutine itself: it builds the path and returns the task of fetchClaims, whose catch
    // block covers the request and the parsing.
    return fetchClaims(roles + QLatin1Char('/') + ApiPath::segment(roleName) + QStringLiteral("/Permissions"),
                       std::move(context));
}

QCoro::Task<QList<RoleClaimModel>> UsersRemoteDataSourceImpl::getRoleClaims(QString roleName, QString policy,
                                                                            ViewContext context)
{
    // The path has the shape "/api/Roles/{role}/Policies/{policy}/Permissions". Role and policy
    // are passed through segment separately, because the slashes between them must remain
    // separators.
    return fetchClaims(roles + QLatin1Char('/') + ApiPath::segment(roleName) + QStringLiteral("/Policies/")
                           + ApiPath::segment(policy) + QStringLiteral("/Permissions"),
                       std::move(context));
}

// Writes to the same path that getRolePermissions reads, with PUT instead of GET. The result is
// parsed from the reply, not copied from the request.
QCoro::Task<std::optional<RolePermissionRequestModel>>
UsersRemoteDataSourceImpl::enableOrDisablePermission(QString roleName, RolePermissionRequestModel request,
                                                     ViewContext context)
{
    try {
        const ApiReply reply = co_await m_apiClient->putRequest(
            roles + QLatin1Char('/') + ApiPath::segment(roleName) + QStringLiteral("/Permissions"),
            request.toJson(), context);
        if (!reply)
            co_return std::nullopt;
        if (!reply->is_object())
            throw JsonError("expected a role-permission object");
        co_return RolePermissionRequestModel::fromJson(*reply);
    } catch (const std::exception &error) {
        report(QStringLiteral("Error : "), error);
        co_return std::nullopt;
    }
}
