#include "features/company/domain/entities/company_entity.h"

#include "features/company/data/models/company_model.h"

CompanyEntity CompanyEntity::fromModel(const CompanyModel &model)
{
    // Filled by position: the first three are all strings, so a swap would still compile.
    return {model.companyId, model.name, model.code, model.description};
}
