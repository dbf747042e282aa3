/*
 * Copies a company entity into the view model that the screens and forms use.
 */
#include "features/company/presentation/view_models/company_view_model.h"

#include "features/company/domain/entities/company_entity.h"

CompanyViewModel CompanyViewModel::fromEntity(const CompanyEntity &entity)
{
    // Positional, so it must follow the order of the struct's fields.
    return {entity.companyId, entity.name, entity.code, entity.description};
}
