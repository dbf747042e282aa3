#pragma once

#include "features/company/data/models/create_company_model.h"

// The body of a company update, written like the creation's.
struct UpdateCompanyModel : CreateCompanyModel
{};
