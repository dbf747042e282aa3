#pragma once

#include "core/accounts/users_view_model.h"
#include "features/users/presentation/services/users_row_actions.h"
#include "qo_widgets/widgets/list/t_list_controller.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class AuthenticationLocalDataSource;
class TSwitch;
class UsersController;
class UsersForm;
template<typename T, typename K, typename F>
class TCrudTable;

// The "Users" page: the accounts with edit, delete, lock and unlock and the password
// reset, each under the signed-in user's claims. One "Active" tab; deleting is for good.
class UsersScreen : public QWidget
{
    Q_OBJECT
public:
    using Row = UsersViewModel;
    using ListController = TListController<Row, QString>;
    using Table = TCrudTable<Row, QString, UsersForm>;

    explicit UsersScreen(QWidget *parent = nullptr);
    ~UsersScreen() override;

    ListController *activeList() const { return m_listController.get(); }
    ListController *archiveList() const { return m_archiveController.get(); }
    Table *table() const { return m_table; }

private:
    QWidget *lockSwitch(const Row &row, QWidget *parent);
    void lockTapped(const Row &row, QPointer<TSwitch> lock);
    QCoro::Task<> changePassword(Row row);

    std::shared_ptr<UsersController> m_controller;
    std::shared_ptr<AuthenticationLocalDataSource> m_local;
    UsersRowActions m_actions;
    std::unique_ptr<ListController> m_listController;
    std::unique_ptr<ListController> m_archiveController;
    Table *m_table = nullptr;
};
