#pragma once

#include "features/processing/presentation/screens/processing_screen.h"

#include <QVBoxLayout>

#include <memory>

// A processing page over one kind of record. Kind names its Row, Form, Controller,
// Columns and Tint and gives key(row). The page holds the controller, the Active and Sent
// lists and the table they feed, built from the kind's columns and row tint.
template<class Kind>
class ProcessingListScreen : public ProcessingScreen
{
public:
    using Row = typename Kind::Row;
    using Form = typename Kind::Form;
    using ListController = TListController<Row, QString>;
    using Table = TCrudTable<Row, QString, Form>;

    ~ProcessingListScreen() override
    {
        delete m_table; // the tables go before the lists they show
        m_table = nullptr;
        m_listController->dispose();
        m_convertedController->dispose();
    }

    ListController *activeList() const { return m_listController.get(); }
    ListController *sentList() const { return m_convertedController.get(); }
    Table *table() const { return m_table; }

    // The row actions, as the table's controls run them.
    QCoro::Task<> toggleSent(Row row, bool sent) { return toggleRow(m_controller, std::move(row), sent); }
    virtual QCoro::Task<> editRow(Row row) = 0;

protected:
    ProcessingListScreen(DatDownloadType exportType, std::shared_ptr<typename Kind::Controller> controller,
                         QWidget *parent)
        : ProcessingScreen(exportType, parent), m_controller(std::move(controller))
    {
        QPointer<ProcessingListScreen> self(this);
        m_controller->setProgressListener([self](const QString &text) {
            if (self)
                self->setProgressText(text);
        });
    }

    // The lists and the table; the page's constructor calls it once the page's filters
    // are in its controller.
    void buildTable()
    {
        makeLists<Row>(m_controller, &Kind::key, m_listController, m_convertedController);
        // The Active list's pages go out first, while the page is still being built.
        m_controller->fetchActiveOnOpening(context());
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        m_table = new Table(makeConfig(), this);
        layout->addWidget(m_table);
    }

    void rebuild() override
    {
        if (m_table)
            m_table->setConfig(makeConfig());
    }

    void restyle() override
    {
        if (m_table)
            m_table->restyle(tableTheme());
    }

    void resetEditedHighlights() override { m_controller->resetEditedHighlights(); }
    void reuseListsForRedisplay() override { m_controller->reuseListsForRedisplay(); }
    void clearShownRows() override
    {
        for (ListController *list : {m_listController.get(), m_convertedController.get()}) {
            if (list && !list->isDisposed())
                list->updateState({.displayItems = QList<TListItem<Row, QString>>{}, .totalItems = 0});
        }
    }

    // The edit dialog over a row with the kind's form; save stores what the form holds.
    QCoro::Task<> editRowWith(Row row, std::unique_ptr<Form> form,
                              std::function<QCoro::Task<std::optional<Row>>(Form &)> save)
    {
        const QString id = Kind::key(row);
        return editInDialog(std::move(row), id, std::move(form), std::move(save), m_listController.get(),
                            m_convertedController.get());
    }

    std::shared_ptr<typename Kind::Controller> m_controller;
    std::unique_ptr<ListController> m_listController;
    std::unique_ptr<ListController> m_convertedController;
    Table *m_table = nullptr;

private:
    typename Table::Config makeConfig()
    {
        using Columns = typename Kind::Columns;
        TableParts<Row> parts;
        parts.columns = textHeaders<Row>(Columns::shared());
        parts.sentColumns = textHeaders<Row>(QList<typename Columns::Column>{Columns::sentTime()});
        parts.active = m_listController.get();
        parts.sent = m_convertedController.get();
        parts.tint = &Kind::Tint::of;
        return tableConfig<Form>(this, std::move(parts));
    }
};
