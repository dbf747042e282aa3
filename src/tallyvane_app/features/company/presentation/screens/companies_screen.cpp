/*
 * Describes the companies table to the generic CRUD screen by filling a Shape with the columns,
 * the row key and the form factories, then handing it over together with the controller.
 */
#include "features/company/presentation/screens/companies_screen.h"

#include "features/company/presentation/controllers/company_controller.h"
#include "injection_container.h"

CompaniesScreen::CompaniesScreen(QWidget *parent)
    : TCrudScreen(parent), m_controller(sl().get<CompanyController>())
{
    using Row = CompanyViewModel;
    Shape shape;
    shape.headers = {column(QStringLiteral("Name"), [](const Row &r) { return r.name; }),
                     column(QStringLiteral("Code"), [](const Row &r) { return r.code; })};
    shape.key = [](const Row &r) { return r.companyId; };
    shape.createForm = [] { return std::make_unique<CompanyForm>(); };
    // The form gets its own copy of the row, in edit mode.
    shape.editForm = [](const Row &r) { return std::make_unique<CompanyForm>(true, r); };
    build(m_controller, std::move(shape));
}

CompaniesScreen::~CompaniesScreen() = default;
