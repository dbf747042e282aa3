#pragma once

#include "qo_widgets/widgets/crud_table/t_crud_table.h"

#include <QPointer>
#include <QVBoxLayout>

#include <memory>

// The page of one kind of record: an active and an archive list over a record
// controller, shown by one record table whose saves, archives, restores and deletes
// go to that controller. The controller pages with loadMore / loadMoreArchived
// (options, context), saves with create(form.values(), context) and
// update(row, form.values(), context), and answers archive, unarchive and remove
// (id, context) with true on success.
//
// The page owns both lists for its whole life: the table keeps the lists it is first
// given, so they must not be made again on a rebuild.
template<typename T, typename F>
class TCrudScreen : public QWidget
{
public:
    using ListController = TListController<T, QString>;
    using Table = TCrudTable<T, QString, F>;
    using Header = TTableHeader<T, QString>;
    using Item = TListItem<T, QString>;

    // What differs from one kind of record to the next.
    struct Shape
    {
        QList<Header> headers;
        std::function<QString(const T &row)> key; // the record's id, also sent by the row actions
        std::function<std::unique_ptr<F>()> createForm;
        std::function<std::unique_ptr<F>(const T &row)> editForm;
        TCrudConfig<T, QString> config;
    };

    ~TCrudScreen() override
    {
        delete m_table; // the tables go before the lists they show
        m_table = nullptr;
        if (m_listController)
            m_listController->dispose();
        if (m_archiveController)
            m_archiveController->dispose();
    }

    ListController *activeList() const { return m_listController.get(); }
    ListController *archiveList() const { return m_archiveController.get(); }
    Table *table() const { return m_table; }

    // A text column of a row's value.
    static Header column(const QString &title, std::function<QString(const T &row)> text)
    {
        Header h;
        h.title = title;
        h.value = [text = std::move(text)](const T &row) { return QVariant(text(row)); };
        return h;
    }

protected:
    explicit TCrudScreen(QWidget *parent = nullptr) : QWidget(parent) {}

    // Makes the lists and the table; called once, from the page's constructor.
    template<typename C>
    void build(std::shared_ptr<C> controller, Shape shape)
    {
        const ViewContext context(this);
        m_listController = std::make_unique<ListController>(
            shape.key, [controller, context](TLoadOptions options) {
                return controller->loadMore(std::move(options), context);
            });
        m_archiveController = std::make_unique<ListController>(
            shape.key, [controller, context](TLoadOptions options) {
                return controller->loadMoreArchived(std::move(options), context);
            });

        typename Table::Config config;
        config.headers = std::move(shape.headers);
        config.controller = m_listController.get();
        config.archiveController = m_archiveController.get();
        config.createForm = std::move(shape.createForm);
        config.editForm = std::move(shape.editForm);
        // The callbacks only hand the request on: the table checks that the page is
        // still there before it touches its lists.
        config.onCreate = [controller, context](F &form) { return controller->create(form.values(), context); };
        config.onUpdate = [controller, context](const T &row, F &form) {
            return controller->update(row, form.values(), context);
        };
        const auto key = shape.key;
        config.onArchive = [controller, context, key](const T &row) {
            return controller->archive(key(row), context);
        };
        config.onRestore = [controller, context, key](const T &row) {
            return controller->unarchive(key(row), context);
        };
        config.onDelete = [controller, context, key](const T &row) {
            return controller->remove(key(row), context);
        };
        config.config = std::move(shape.config);

        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        m_table = new Table(std::move(config), this);
        layout->addWidget(m_table);
    }

    // The list that shows this row now, active first; none when neither does.
    ListController *listOf(const QString &key) const
    {
        for (ListController *list : {m_listController.get(), m_archiveController.get()})
            if (list && list->containsKey(key))
                return list;
        return nullptr;
    }

private:
    std::unique_ptr<ListController> m_listController;
    std::unique_ptr<ListController> m_archiveController;
    Table *m_table = nullptr;
};
