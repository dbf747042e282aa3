#pragma once

#include "features/company/data/models/company_model.h"
#include "features/company/data/models/create_company_model.h"
#include "features/company/data/models/update_company_model.h"
#include "features/company/domain/entities/company_entity.h"
#include "features/company/presentation/view_models/company_view_model.h"

// The company layers on the shared record road.
struct CompanyRecord
{
    using Model = CompanyModel;
    using Entity = CompanyEntity;
    using ViewModel = CompanyViewModel;
    using CreateRequest = CreateCompanyModel;
    using UpdateRequest = UpdateCompanyModel;
};
