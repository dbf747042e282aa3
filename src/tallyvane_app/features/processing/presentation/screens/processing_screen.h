#pragma once

#include "core/enums/processing_row_tint.h"
#include "core/utils/dat_download_location_service.h"
#include "features/processing/presentation/controllers/busy_gate.h"
#include "features/processing/presentation/view_models/processing_filter_state.h"
#include "features/processing/presentation/widgets/processing_filter_row.h"
#include "features/processing/presentation/widgets/processing_row_colors.h"
#include "features/processing/presentation/widgets/processing_send_dialog.h"
#include "qo_widgets/base/view_context.h"
#include "qo_widgets/configs/theme/t_button_type.h"
#include "qo_widgets/configs/theme/t_palettes.h"
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/widgets/checkbox/t_checkbox.h"
#include "qo_widgets/widgets/crud_table/t_crud_table.h"
#include "qo_widgets/widgets/form/t_form_service.h"
#include "qo_widgets/widgets/list/t_list_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class TButton;
class TListControllerBase;

// What the processing-times and processing-stocks pages share: the Active and Sent
// lists under an action row and a filter row, the filters, the tab and edit marks, one
// long action at a time, the Send ticks, the edit dialog and the send dialog.
class ProcessingScreen : public QWidget
{
    Q_OBJECT
public:
    const ProcessingFilterState &filterState() const { return m_filters; }
    ProcessingFilterRow *filterRow() const { return m_filterRow; }
    const std::optional<QString> &editingRowId() const { return m_editingRowId; }
    int currentTab() const { return m_currentTab; }
    bool isBusy() const { return m_busy.isBusy(); }
    // How far a long load or save has got; empty when none runs.
    const QString &progressText() const { return m_progressText; }

signals:
    // Both lists were asked to reload (after a filter change, a tick or a send).
    void tablesRefreshed();
    // The progress text changed (empty once the load or save ended).
    void progressChanged(const QString &text);

protected:
    struct Action
    {
        QString objectName;
        QString text;
        QString icon;
        TButtonType type = TButtonType::solid;
        std::function<void()> run;
    };

    template<class Row>
    struct TableParts
    {
        using Header = TTableHeader<Row, QString>;
        QList<Header> columns; // after the Send column, on both tabs
        QList<Header> sentColumns; // then these on the Sent tab
        TListController<Row, QString> *active = nullptr;
        TListController<Row, QString> *sent = nullptr;
        std::function<ProcessingRowTint(const Row &, const std::optional<QString> &editingRowId)> tint;
    };

    ProcessingScreen(DatDownloadType exportType, QWidget *parent);

    ViewContext context() { return ViewContext(this); }

    // The table anew from the current state.
    virtual void rebuild() = 0;
    // The table in the colours of the mode now shown.
    virtual void restyle() = 0;
    // The filter state into the controller's filters.
    virtual void applyFilters() = 0;
    virtual void resetEditedHighlights() = 0;
    // The next reload of both lists shows the lists the controller patched after a
    // local change, instead of fetching them again.
    virtual void reuseListsForRedisplay() = 0;
    // Empties both lists, which then show their loading state: rows of other filters
    // must not stand for the answer while it loads.
    virtual void clearShownRows() = 0;
    // The buttons above the Active list.
    virtual QList<Action> actions() = 0;
    // The Send button both pages end their buttons with.
    static Action sendAction(std::function<void()> send);

    void setLists(TListControllerBase *active, TListControllerBase *sent);
    // The Active and Sent lists over a processing controller, ten rows a page, handed to
    // setLists; the screen keeps them and disposes them after its table.
    template<class Row, class Source>
    void makeLists(std::shared_ptr<Source> source, std::function<QString(const Row &)> key,
                   std::unique_ptr<TListController<Row, QString>> &active,
                   std::unique_ptr<TListController<Row, QString>> &sent)
    {
        const ViewContext ctx = context();
        active = std::make_unique<TListController<Row, QString>>(
            key, [source, ctx](TLoadOptions options) { return source->loadMore(options, ctx); },
            TListControllerOptions<Row>{.itemsPerPage = 10});
        sent = std::make_unique<TListController<Row, QString>>(
            key, [source, ctx](TLoadOptions options) { return source->loadConverted(options, ctx); },
            TListControllerOptions<Row>{.itemsPerPage = 10});
        setLists(active.get(), sent.get());
    }
    // Both lists again from page 1; `afterTick` leaves out a Sent list never asked for.
    void refreshTables(bool afterTick = false);
    void setProgressText(const QString &text);
    std::optional<BusyGate::Scope> enterBusy() { return m_busy.enter(); }

    template<class Row, class Column>
    static QList<TTableHeader<Row, QString>> textHeaders(const QList<Column> &columns)
    {
        QList<TTableHeader<Row, QString>> headers;
        for (const Column &column : columns) {
            TTableHeader<Row, QString> h;
            h.title = column.title;
            const auto text = column.text;
            h.value = [text](const Row &row) { return QVariant(text(row)); };
            if (column.minWidth > 0)
                h.minWidth = column.minWidth;
            headers.append(h);
        }
        return headers;
    }

    // The table of a page whose Send ticks and Edit action run its toggleSent and editRow.
    template<class Form, class Screen, class Row>
    typename TCrudTable<Row, QString, Form>::Config tableConfig(Screen *screen, TableParts<Row> parts)
    {
        using Header = TTableHeader<Row, QString>;
        using Item = TListItem<Row, QString>;
        QPointer<ProcessingScreen> self(this);
        QPointer<Screen> page(screen);
        typename TCrudTable<Row, QString, Form>::Config config;

        Header send;
        send.title = QStringLiteral("Send");
        send.minWidth = 48;
        send.maxWidth = 48;
        send.alignment = Qt::AlignCenter;
        // The box shows the row's mark; a change toggles it for the row as it is now.
        const auto showRow = [page](TCheckbox::Config &c, const Row &row) {
            c.value = row.sent;
            // The third state counts as not sent.
            c.onValueChanged = [page, row](const std::optional<bool> &value) {
                if (page)
                    page->toggleSent(row, value.value_or(false));
            };
        };
        // A control alone: the exports leave it out of the CSV and empty in the PDF.
        send.builder = [showRow](const Item &item, int, QWidget *parent) -> QWidget * {
            auto *cell = new QWidget(parent);
            auto *box = new QHBoxLayout(cell);
            box->setContentsMargins(0, 0, 0, 0);
            TCheckbox::Config c;
            c.size = TInputSize::sm;
            showRow(c, item.data());
            auto *checkbox = new TCheckbox(c, cell);
            checkbox->setObjectName(QStringLiteral("sendCheckbox"));
            box->addWidget(checkbox, 0, Qt::AlignCenter);
            return cell;
        };
        // A tick saved: the same box shows the new mark, not a row built anew.
        send.updater = [showRow](QWidget *cell, const Item &item, int) {
            auto *checkbox = cell->findChild<TCheckbox *>(QStringLiteral("sendCheckbox"),
                                                          Qt::FindDirectChildrenOnly);
            if (!checkbox)
                return false;
            TCheckbox::Config c = checkbox->config();
            showRow(c, item.data());
            checkbox->setConfig(c);
            return true;
        };

        QList<Header> active{send};
        active.append(parts.columns);
        QList<Header> converted = active;
        converted.append(parts.sentColumns);

        config.headers = active;
        config.controller = parts.active;
        config.config.tabs = QList<TTab>{{0, QStringLiteral("Active")}, {2, QStringLiteral("Sent")}};
        config.config.contents = {{converted, parts.sent}};
        config.config.archiveItemsPerPage = 10;
        config.config.customActions = {{.label = QStringLiteral("Edit"),
                                        .icon = QStringLiteral("edit"),
                                        .color = TPalettes::info(),
                                        .onPressed = [page](const Row &row) -> QCoro::Task<> {
                                            if (page)
                                                return page->editRow(row);
                                            return []() -> QCoro::Task<> { co_return; }();
                                        }}};
        config.config.actionButtonWidth = 50;
        config.config.onTabChanged = [self](int tab) {
            if (!self)
                return;
            self->m_currentTab = tab;
            self->rebuild();
        };
        config.theme = tableTheme();
        const auto tint = parts.tint;
        config.rowColor = [self, tint](const Item &item, int) -> std::optional<QColor> {
            if (!self)
                return std::nullopt;
            return ProcessingRowColors::of(tint(item.data(), self->m_editingRowId),
                                           ViewContextX::isDarkMode(self));
        };
        return config;
    }

    // A tick of the Send box: on success both lists reload and a toast tells; a refusal
    // (already reported) puts the box back.
    template<class Controller, class Row>
    QCoro::Task<> toggleRow(std::shared_ptr<Controller> controller, Row row, bool sent)
    {
        QPointer<ProcessingScreen> self(this);
        const bool ok = co_await controller->toggleSent(row, sent, context());
        if (self)
            self->sendToggled(ok, row.workOrderNumber, sent);
    }

    // The edit dialog over one row, which shows the edited colour while it is open. A
    // saved form replaces the row in the list of the tab being shown.
    template<class Form, class Row>
    QCoro::Task<> editInDialog(Row row, QString rowId, std::unique_ptr<Form> form,
                               std::function<QCoro::Task<std::optional<Row>>(Form &)> save,
                               TListController<Row, QString> *active, TListController<Row, QString> *sent)
    {
        QPointer<ProcessingScreen> self(this);
        const ViewContext ctx = context();
        m_editingRowId = rowId;
        rebuild();
        // Clears the mark however the flow ends. The form dialog answers only once its
        // widgets are gone, so the form may go at once.
        const auto done = qScopeGuard([self, &form] {
            form->dispose();
            if (self) {
                self->m_editingRowId.reset();
                self->rebuild();
            }
        });
        // Saved from the open dialog: a refused save keeps it with what was typed.
        const auto updated = std::make_shared<std::optional<Row>>();
        TFormService::Submit<Form> submit = [updated, save](Form &shown) -> QCoro::Task<bool> {
            auto saving = save(shown);
            *updated = co_await saving;
            co_return updated->has_value();
        };
        auto showing = TFormService::show(ctx, form.get(), std::move(submit));
        Form *saved = co_await showing;
        if (!self || !saved || !updated->has_value())
            co_return;
        TListController<Row, QString> *list = self->m_currentTab != 0 ? sent : active;
        try {
            list->updateItem(row, **updated);
        } catch (const std::exception &) {
            // The row left the list meanwhile (a reload); the next load shows it.
        }
    }

    // The marked rows in the send dialog, which runs the controller's send. Nothing
    // marked: an error toast and no dialog.
    template<class Controller, class Row>
    QCoro::Task<> sendMarked(std::shared_ptr<Controller> controller, QString nothingMarked, QStringList headings,
                             std::function<QStringList(const Row &)> cells)
    {
        std::optional<BusyGate::Scope> busy = enterBusy();
        if (!busy)
            co_return;
        QPointer<ProcessingScreen> self(this);
        const ViewContext ctx = context();
        // A send left unfinished is finished first; Send then starts no new one.
        if (controller->hasUnfinishedSend()) {
            const bool finished = co_await controller->finishUnfinishedSend(ctx);
            if (finished && self)
                self->refreshTables();
            // Gone unfinished only when its file was never written whole: a new send.
            if (finished || controller->hasUnfinishedSend() || !self)
                co_return;
        }
        QList<Row> rows;
        try {
            rows = co_await controller->getMarkedForSendItems(ctx);
        } catch (const std::exception &) {
            co_return; // a failed fetch: the API client has reported it
        }
        if (!self)
            co_return;
        if (rows.isEmpty()) {
            nothingToSend(nothingMarked);
            co_return;
        }
        ProcessingSendDialog::Batch batch;
        batch.headings = headings;
        for (const Row &row : rows)
            batch.rows.append(cells(row));
        batch.send = [controller, ctx]() { return controller->saveToUploadFile(ctx); };
        co_await self->confirmSend(std::move(batch));
    }

    // On opening the page: a send left unfinished is finished, the user asked first
    // about records edited since their lines were written.
    template<class Controller>
    QCoro::Task<> finishUnfinishedSend(std::shared_ptr<Controller> controller)
    {
        QPointer<ProcessingScreen> self(this);
        controller->setEditedQuestion(&ProcessingScreen::askAboutEditedRecords);
        if (!controller->hasUnfinishedSend())
            co_return;
        std::optional<BusyGate::Scope> busy = enterBusy();
        if (!busy)
            co_return;
        const bool finished = co_await controller->finishUnfinishedSend(context());
        if (finished && self)
            self->refreshTables();
    }
    // Records of an unfinished send edited since: true finishes them as written, false
    // leaves them out, nothing when the question was closed.
    static QCoro::Task<std::optional<bool>> askAboutEditedRecords(int count, QString path, ViewContext context);

    // The table's look: the application's, dense, under the action and filter rows.
    TTableTheme tableTheme();

private:
    QWidget *buildHeader(QWidget *parent);
    QWidget *buildActionRow(QWidget *parent);
    // The shown action buttons take the busy state: no handler while a long action runs.
    void updateActionButtons();
    void onFilterChanged();
    // The filter selects ask for their choices once the Active list has asked for the
    // pages after its first (its progress shows) or its first load ended: asked earlier,
    // they stand between its first page and the others at the service.
    void loadFilterChoices();
    void sendToggled(bool ok, const QString &workOrderNumber, bool sent);
    void nothingToSend(const QString &message);
    QCoro::Task<> confirmSend(ProcessingSendDialog::Batch batch);

    DatDownloadType m_exportType;
    QPointer<TListControllerBase> m_active;
    QPointer<TListControllerBase> m_sent;
    QPointer<ProcessingFilterRow> m_filterRow;
    QPointer<QLabel> m_progressLabel;
    QList<std::pair<QPointer<TButton>, std::function<void()>>> m_actionButtons;
    QString m_progressText;
    int m_currentTab = 0;
    bool m_filterChoicesWanted = false;
    std::optional<QString> m_editingRowId;
    BusyGate m_busy;

protected:
    ProcessingFilterState m_filters;
};
