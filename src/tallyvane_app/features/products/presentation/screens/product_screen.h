#pragma once

#include "features/products/presentation/view_models/product_view_model.h"
#include "qo_widgets/widgets/list/t_list_controller.h"

#include <QCoroTask>
#include <QWidget>

#include <memory>

class ProductController;
class ProductForm;
template<typename T, typename K, typename F>
class TCrudTable;

// The "Products" page: products created, deleted for good, and stock booked in and
// out. No editing and no archive.
class ProductScreen : public QWidget
{
    Q_OBJECT
public:
    using Row = ProductViewModel;
    using ListController = TListController<Row, QString>;
    using Table = TCrudTable<Row, QString, ProductForm>;

    explicit ProductScreen(std::shared_ptr<ProductController> controller, QWidget *parent = nullptr);
    ~ProductScreen() override;

    ListController *activeList() const { return m_listController.get(); }
    Table *table() const { return m_table; }

private:
    QCoro::Task<> changeStock(Row row, bool add);
    void confirmDelete(const Row &row);

    std::shared_ptr<ProductController> m_controller;
    std::unique_ptr<ListController> m_listController;
    std::unique_ptr<ListController> m_archiveController; // always empty: products have no archive
    Table *m_table = nullptr;
};
