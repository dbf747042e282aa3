/*
 * Serves the standard endpoints for a reference record type, taking what is particular to the type
 * from a ResourceDefinition. Table names, select text and JSON mapping come from the definition,
 * as do the callbacks that insert and update, while this class supplies the routes, the existence
 * checks and the error replies. Handlers for a single existing record first check that it exists,
 * then ask the definition's authorise hook, then write. Create and update finish by reading the
 * record back through fetch, so their replies have the same shape as a list row.
 */
#include "reference/archivable_resource.h"

#include "core/api_error.h"

namespace {

RouteOptions withBody()
{
    RouteOptions options;
    options.readsBody = true;
    return options;
}

} // namespace

// The Sql is kept by reference and has to outlive this object; the definition is moved in and
// owned here.
ArchivableResource::ArchivableResource(const Sql &sql, ResourceDefinition definition)
    : m_sql(sql), m_definition(std::move(definition))
{
}

void ArchivableResource::registerRoutes(Router &router)
{
    // With the base "/api/Classifications" the first route becomes
    // "/api/Classifications/pagination". The handlers capture this, so the resource must stay
    // alive and in place while the router is in use.
    const QString base = m_definition.base;
    router.add(
        QStringLiteral("POST"), base + QStringLiteral("/pagination"),
        [this](ApiRequest &r) { return list(r, false); }, RouteOptions::reading({}, true));
    router.add(
        QStringLiteral("POST"), base + QStringLiteral("/archived-pagination"),
        [this](ApiRequest &r) { return list(r, true); }, RouteOptions::reading({}, true));
    router.add(
        QStringLiteral("POST"), base, [this](ApiRequest &r) { return create(r); }, withBody());
    router.add(
        QStringLiteral("PUT"), base + QStringLiteral("/{id}"), [this](ApiRequest &r) { return update(r); },
        withBody());
    router.add(QStringLiteral("DELETE"), base + QStringLiteral("/{id}"),
               [this](ApiRequest &r) { return remove(r); });
    // Archive and unarchive write to the table although they are GET routes, so they are
    // registered without RouteOptions::reading.
    router.add(QStringLiteral("GET"), base + QStringLiteral("/archive/{id}"),
               [this](ApiRequest &r) { return setArchived(r, true); });
    router.add(QStringLiteral("GET"), base + QStringLiteral("/unarchive/{id}"),
               [this](ApiRequest &r) { return setArchived(r, false); });
}

void ArchivableResource::authorise(const ApiRequest &request, ResourceDefinition::Action action,
                                   const QString &id) const
{
    // A definition without this hook adds no rule of its own. The hook refuses by throwing, so
    // returning normally means the action may go on.
    if (m_definition.authorise)
        m_definition.authorise(request.caller(), action, id);
}

void ArchivableResource::requireRecord(const QString &id) const
{
    // A table name cannot be a bound parameter, so it is put into the text from the definition;
    // the id from the request is bound.
    if (m_sql.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE id = ?").arg(m_definition.table), {id}).isNull())
        throw ApiError::notFound(m_definition.label);
}

Json ArchivableResource::fetch(const QString &id) const
{
    // The definition's from text must give the main table the same alias as its alias field, since
    // the id condition is built from that field.
    auto row = m_sql.first(QStringLiteral("SELECT ") + m_definition.select + QLatin1Char(' ') + m_definition.from
                               + QStringLiteral(" WHERE ") + m_definition.alias + QStringLiteral(".id = ?"),
                           {id});
    if (!row)
        throw ApiError::notFound(m_definition.label);
    return m_definition.toJson(*row);
}

HttpReply ArchivableResource::list(const ApiRequest &request, bool archived) const
{
    authorise(request, ResourceDefinition::Action::Read, QString());
    PagedQuery query(m_sql, m_definition.select, m_definition.from);
    // The table needs an archived column holding 0 or 1. The flag splits the records, so a record
    // set to 1 leaves the normal list and shows in the archived one.
    query.where(m_definition.alias + QStringLiteral(".archived = ?"), {archived ? 1 : 0})
        .searchIn(m_definition.searchColumns)
        .sortBy(m_definition.sortColumns, m_definition.defaultOrder);
    // The scope adds its condition before the query is answered; an empty scope leaves the list as
    // it is.
    if (m_definition.scope)
        m_definition.scope(query, request.caller());
    return query.answer(request, m_definition.toJson);
}

HttpReply ArchivableResource::create(const ApiRequest &request) const
{
    authorise(request, ResourceDefinition::Action::Create, QString());
    try {
        // The definition's create must return the id of the new row, as fetch looks the record up
        // by it.
        return HttpReply::json(fetch(m_definition.create(request)));
    } catch (const SqlFailure &failure) {
        // A constraint failure becomes a conflict the client can understand; other database
        // failures pass through unchanged.
        if (!failure.isConstraint())
            throw;
        throw ApiError::conflict(QStringLiteral("A ") + m_definition.label.toLower()
                                 + QStringLiteral(" with the same code or number already exists."));
    }
}

HttpReply ArchivableResource::update(const ApiRequest &request) const
{
    const QString id = request.param(QStringLiteral("id"));
    // An UPDATE that matches no row is not an SQL error, so an unknown id has to be caught here to
    // be answered as not found.
    requireRecord(id);
    authorise(request, ResourceDefinition::Action::Update, id);
    try {
        m_definition.update(request, id);
    } catch (const SqlFailure &failure) {
        if (!failure.isConstraint())
            throw;
        throw ApiError::conflict(QStringLiteral("A ") + m_definition.label.toLower()
                                 + QStringLiteral(" with the same code or number already exists."));
    }
    return HttpReply::json(fetch(id));
}

HttpReply ArchivableResource::remove(const ApiRequest &request) const
{
    const QString id = request.param(QStringLiteral("id"));
    requireRecord(id);
    authorise(request, ResourceDefinition::Action::Delete, id);
    try {
        m_sql.run(QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(m_definition.table), {id});
    } catch (const SqlFailure &failure) {
        // Here a constraint failure means that other rows still refer to the record, so the
        // message differs from the one for create and update.
        if (!failure.isConstraint())
            throw;
        throw ApiError::conflict(m_definition.label + QStringLiteral(" is still in use and cannot be deleted."));
    }
    return HttpReply::text(m_definition.label + QStringLiteral(" deleted."));
}

HttpReply ArchivableResource::setArchived(const ApiRequest &request, bool archived) const
{
    const QString id = request.param(QStringLiteral("id"));
    requireRecord(id);
    authorise(request, ResourceDefinition::Action::Archive, id);
    m_sql.run(QStringLiteral("UPDATE %1 SET archived = ? WHERE id = ?").arg(m_definition.table),
              {archived ? 1 : 0, id});
    // Archiving answers with a short text, whereas unarchiving returns the record as JSON.
    // Repeating either call sets the same value again and does no harm.
    if (archived)
        return HttpReply::text(m_definition.label + QStringLiteral(" archived."));
    return HttpReply::json(fetch(id));
}
