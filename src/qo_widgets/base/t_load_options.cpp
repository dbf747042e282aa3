/*
 * Text and hash forms of a page request, for logs or keys that must tell one request from another
 * by its values.
 */
#include "qo_widgets/base/t_load_options.h"

#include <QHashFunctions>

QString TLoadOptions::toString() const
{
    // The three texts go in by one arg call, so a "%4" typed into the search is not taken for a
    // placeholder.
    return QStringLiteral("TLoadOptions(page: %1, itemsPerPage: %2, search: %3, cursor: %4, "
                          "advancedSearch: %5)")
        .arg(page)
        .arg(itemsPerPage)
        .arg(search ? *search : QStringLiteral("null"),
             cursor.isValid() ? cursor.toString() : QStringLiteral("null"),
             advancedSearch.isValid() ? advancedSearch.toString() : QStringLiteral("null"));
}

size_t qHash(const TLoadOptions &options, size_t seed) noexcept
{
    // has_value() keeps an absent search apart from an empty one, which value_or alone would hash
    // alike.
    return qHashMulti(seed, options.page, options.itemsPerPage, options.search.value_or(QString()),
                      options.search.has_value(), options.cursor.toString(), options.advancedSearch.toString());
}
