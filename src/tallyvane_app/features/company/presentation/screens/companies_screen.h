#pragma once

#include "features/company/presentation/view_models/company_view_model.h"
#include "qo_widgets/widgets/list/t_list_controller.h"

#include <QWidget>

#include <memory>

class CompanyController;
class CompanyForm;
template<typename T, typename K, typename F>
class TCrudTable;

// The "Companies" page: every company, active and archived, with create, edit,
// archive, restore and delete.
class CompaniesScreen : public QWidget
{
    Q_OBJECT
public:
    using Row = CompanyViewModel;
    using ListController = TListController<Row, QString>;
    using Table = TCrudTable<Row, QString, CompanyForm>;

    explicit CompaniesScreen(QWidget *parent = nullptr);
    ~CompaniesScreen() override;

    ListController *activeList() const { return m_listController.get(); }
    ListController *archiveList() const { return m_archiveController.get(); }
    Table *table() const { return m_table; }

private:
    std::shared_ptr<CompanyController> m_controller;
    std::unique_ptr<ListController> m_listController;
    std::unique_ptr<ListController> m_archiveController;
    Table *m_table = nullptr;
};
