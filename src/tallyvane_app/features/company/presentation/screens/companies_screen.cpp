#include "features/company/presentation/screens/companies_screen.h"

#include "features/company/presentation/controllers/company_controller.h"
#include "features/company/presentation/forms/company_form.h"
#include "injection_container.h"
#include "qo_widgets/widgets/crud_table/t_crud_table.h"

#include <QVBoxLayout>

namespace {
using Row = CompanyViewModel;
using Header = TTableHeader<Row, QString>;

Header column(const QString &title, QString Row::*field)
{
    Header h;
    h.title = title;
    h.value = [field](const Row &row) { return QVariant(row.*field); };
    return h;
}
} // namespace

CompaniesScreen::CompaniesScreen(QWidget *parent) : QWidget(parent), m_controller(sl().get<CompanyController>())
{
    const auto controller = m_controller;
    const ViewContext ctx(this);
    const auto key = [](const Row &row) { return row.companyId; };
    m_listController = std::make_unique<ListController>(
        key, [controller, ctx](TLoadOptions options) { return controller->loadMore(options, ctx); });
    m_archiveController = std::make_unique<ListController>(
        key, [controller, ctx](TLoadOptions options) { return controller->loadMoreArchived(options, ctx); });

    Table::Config config;
    config.headers = {column(QStringLiteral("Name"), &Row::name), column(QStringLiteral("Code"), &Row::code)};
    config.controller = m_listController.get();
    config.archiveController = m_archiveController.get();
    config.createForm = [] { return std::make_unique<CompanyForm>(); };
    config.editForm = [](const Row &row) { return std::make_unique<CompanyForm>(true, row); };
    config.onCreate = [controller, ctx](CompanyForm &form) { return controller->create(form.values(), ctx); };
    config.onUpdate = [controller, ctx](const Row &row, CompanyForm &form) {
        return controller->update(row, form.values(), ctx);
    };
    config.onArchive = [controller, ctx](const Row &row) { return controller->archive(row.companyId, ctx); };
    config.onRestore = [controller, ctx](const Row &row) { return controller->unarchive(row.companyId, ctx); };
    config.onDelete = [controller, ctx](const Row &row) { return controller->remove(row.companyId, ctx); };

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_table = new Table(std::move(config), this);
    layout->addWidget(m_table);
}

CompaniesScreen::~CompaniesScreen()
{
    delete m_table; // the tables go before the lists they show
    m_table = nullptr;
    m_listController->dispose();
    m_archiveController->dispose();
}
