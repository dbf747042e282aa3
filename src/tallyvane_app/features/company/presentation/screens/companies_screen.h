#pragma once

#include "features/company/presentation/forms/company_form.h"
#include "features/company/presentation/view_models/company_view_model.h"
#include "qo_widgets/widgets/crud_table/t_crud_screen.h"

#include <memory>

class CompanyController;

// The "Companies" page: every company, active and archived, with create, edit,
// archive, restore and delete. It resolves a controller of its own.
class CompaniesScreen : public TCrudScreen<CompanyViewModel, CompanyForm>
{
    Q_OBJECT
public:
    explicit CompaniesScreen(QWidget *parent = nullptr);
    // Defined with the page: inline, it would make the record table again wherever a page is destroyed.
    ~CompaniesScreen() override;

private:
    std::shared_ptr<CompanyController> m_controller;
};
