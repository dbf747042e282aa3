/*
 * Shows an active list, an archive list and any extra contents as paged tables, and runs the
 * record actions through the callbacks of its Config. A press leads to a coroutine that may ask a
 * permission, show a form and await the service; the local list changes only after success. Such a
 * coroutine can outlast the widget, so it holds a QPointer and tests it before using the table
 * again. Content 0 is the active list, 1 the archive, 2 and up the extras; tables, lists and the
 * current tab share that numbering. The top bar is part of each table's theme, so changing the bar
 * means setting the theme.
 */
#pragma once

#include "qo_widgets/configs/theme/t_palettes.h"
#include "qo_widgets/extensions/pdf_document_x.h"
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/appearance/t_theme_host.h"
#include "qo_widgets/helpers/files/t_file_saver.h"
#include "qo_widgets/widgets/alert/t_alert_service.h"
#include "qo_widgets/widgets/crud_table/t_crud_action_runner.h"
#include "qo_widgets/widgets/crud_table/t_crud_config.h"
#include "qo_widgets/widgets/crud_table/t_crud_form_dialog.h"
#include "qo_widgets/widgets/crud_table/t_crud_permission_cache.h"
#include "qo_widgets/widgets/crud_table/t_crud_row_actions.h"
#include "qo_widgets/widgets/crud_table/t_crud_top_bar.h"
#include "qo_widgets/widgets/data_table/t_data_table.h"
#include "qo_widgets/widgets/lazy_indexed_stack/t_lazy_indexed_stack.h"
#include "qo_widgets/widgets/pdf/t_export_progress.h"
#include "qo_widgets/widgets/pdf/t_pdf_table_writer.h"
#include "qo_widgets/widgets/pdf/t_table_helper.h"

#include <QDateTime>

#include <QPointer>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <memory>

// The record screen: a top bar (add, view switch, exports, tabs, search), one paged
// table per tab, the row buttons under their permission predicates, the create and
// edit dialogs, the confirmations and the local update of the shown list after a
// save, archive, restore or delete. The screen owns the lists it hands in; the
// table owns only an archive list it made itself.
template<typename T, typename K, typename F>
class TCrudTable : public QWidget
{
public:
    using Item = TListItem<T, K>;
    using Header = TTableHeader<T, K>;
    using Controller = TListController<T, K>;

    // The callbacks decide what is offered: a form maker without its save callback, or the
    // reverse, gives no create or edit, and an empty onArchive, onRestore or onDelete leaves out
    // its button.
    struct Config
    {
        QList<Header> headers;
        Controller *controller = nullptr; // the active tab's list, required
        Controller *archiveController = nullptr; // the archive tab's list
        std::function<std::unique_ptr<F>()> createForm;
        std::function<std::unique_ptr<F>(const T &row)> editForm;
        // An empty optional means a refused save and keeps the dialog open; a value is the row
        // that goes into the list.
        std::function<QCoro::Task<std::optional<T>>(F &form)> onCreate;
        std::function<QCoro::Task<std::optional<T>>(const T &row, F &form)> onUpdate;
        std::function<QCoro::Task<bool>(const T &row)> onArchive;
        std::function<QCoro::Task<bool>(const T &row)> onRestore;
        std::function<QCoro::Task<bool>(const T &row)> onDelete;
        TCrudConfig<T, K> config;
        std::optional<TTableTheme> theme; // none: the application theme's table theme
        std::function<std::optional<QColor>(const Item &row, int index)> rowColor;
        TCrudFormPosition formPosition = TCrudFormPosition::dialog;
        TCrudFormDialog<F> showForm = TCrudFormX::defaultDialog<F>(); // the form dialog
    };

    explicit TCrudTable(Config config, QWidget *parent = nullptr)
        : QWidget(parent), m_config(std::move(config)), m_listController(m_config.controller)
    {
        // Records who made the archive list. hasArchive looks at the config's pointer instead, so
        // a list made here does not bring up the tabs by itself.
        m_isArchiveControllerOwned = !m_config.archiveController;
        if (m_config.archiveController) {
            m_archiveListController = m_config.archiveController;
        } else {
            // With no archive list given, an empty-loader list keyed like the active one takes its
            // place, so content 1 has a list in either case.
            m_ownArchive = std::make_unique<Controller>(
                m_listController ? m_listController->itemKey() : typename Controller::KeyFunction{},
                typename Controller::Loader{},
                TListControllerOptions<T>{.itemsPerPage = m_config.config.archiveItemsPerPage});
            m_archiveListController = m_ownArchive.get();
        }
        m_cache = new TCrudPermissionCache(this);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        QList<TLazyIndexedStack::Builder> builders;
        // Two own tabs plus the extras: three extra contents give five builders, 0 to 4. The count
        // is fixed here; a later setConfig adds no builder.
        const int contents = 2 + int(m_config.config.contents.size());
        for (int i = 0; i < contents; ++i)
            builders.append([this, i](QWidget *parent) { return buildTable(i, parent); });
        // Sized before the stack is made, because buildTable writes m_tables[index] and a QList
        // does not grow on indexing.
        m_tables.resize(contents);
        m_stack = new TLazyIndexedStack(0, builders, this);
        layout->addWidget(m_stack);
        // The tables are given a resolved theme: one taken from the application follows
        // its light and dark switch, in place; a screen's own stays.
        QObject::connect(&TThemeHost::instance(), &TThemeHost::changed, this, [this] {
            if (m_config.theme)
                return;
            // Only the shown table is restyled. The others get the current theme from rebuildShown
            // when their tab is selected, or from buildTable when they are first built.
            if (TDataTable<T, K> *table = tableAt(m_currentTab))
                table->restyle(tabTheme(m_currentTab));
        });
    }

    ~TCrudTable() override
    {
        // Deleted by hand: as a plain child the stack would go only in the base class destructor,
        // after the member m_ownArchive had been destroyed. The cache is a child too and is still
        // alive here.
        delete m_stack; // the tables go before the lists they show
        m_cache->clear();
        if (m_ownArchive)
            m_ownArchive->dispose();
    }

    // A new configuration; the lists taken at construction stay.
    void setConfig(Config config)
    {
        // The new config's list pointers are overwritten, since the tables and m_listController
        // keep using the first ones. An archiveController that was null stays null, so hasArchive
        // does not change its answer.
        config.controller = m_config.controller;
        config.archiveController = m_config.archiveController;
        // The config is captured by reference, which holds because keepingTopBarFocus runs the
        // change before it returns.
        keepingTopBarFocus([this, &config] {
            m_config = std::move(config);
            rebuildShown();
        });
    }
    const Config &config() const { return m_config; }
    // The screen's own look in another mode's colours: the shown table takes it in place.
    void restyle(TTableTheme theme)
    {
        // From here on the config has a theme of its own, so the handler of the application's
        // theme change leaves this table alone.
        m_config.theme = std::move(theme);
        if (TDataTable<T, K> *table = tableAt(m_currentTab))
            table->restyle(tabTheme(m_currentTab));
    }

    // ---- state ----

    int currentTab() const { return m_currentTab; }
    void setCurrentTab(int tab)
    {
        // The tab number is set before the stack turns, so a table built by this switch makes its
        // bar with the new tab marked. rebuildShown then brings a table built earlier up to the
        // current view mode and theme.
        keepingTopBarFocus([this, tab] {
            m_currentTab = tab;
            m_stack->setIndex(tab);
            rebuildShown();
        });
    }
    int viewMode() const { return m_viewMode; }
    // Mode 1 forces cards, 2 is a masonry grid, and other values only switch forced cards off.
    // Tables of other tabs take the mode when they are selected.
    void setViewMode(int mode)
    {
        keepingTopBarFocus([this, mode] {
            m_viewMode = mode;
            rebuildShown();
        });
    }

    QList<TTab> tabs() const
    {
        // A configured list replaces both defaults. The number a tab reports to onTabChanged is
        // used directly as the content index.
        return m_config.config.tabs.value_or(
            QList<TTab>{{0, QStringLiteral("Active")}, {1, QStringLiteral("Archive")}});
    }
    bool hasArchive() const { return m_config.archiveController != nullptr; }
    bool showTabs() const { return hasArchive() || m_config.config.tabs.has_value(); }
    bool canCreate() const { return m_config.createForm && m_config.onCreate; }
    bool canEdit() const { return m_config.editForm && m_config.onUpdate; }
    bool hasActiveActions() const
    {
        // Decided for the whole table, not per row: custom actions count even if their permission
        // hides them on some rows, so the column stays while a row's buttons come and go.
        return canEdit() || m_config.onArchive || !m_config.config.customActions.isEmpty();
    }
    bool hasArchiveActions() const { return m_config.onRestore || m_config.onDelete; }

    Controller *listController() const { return m_listController; }
    Controller *archiveListController() const { return m_archiveListController; }
    bool isArchiveControllerOwned() const { return m_isArchiveControllerOwned; }
    // The list of a content index: active, archive, then the extra contents.
    Controller *controllerAt(int content) const
    {
        if (content == 0)
            return m_listController;
        if (content == 1)
            return m_archiveListController;
        // Content 2 is contents[0] and content 4 is contents[2]. A negative index or one past the
        // end yields null.
        const int extra = content - 2;
        return extra >= 0 && extra < m_config.config.contents.size() ? m_config.config.contents[extra].controller
                                                                     : nullptr;
    }
    TCrudPermissionCache *permissionCache() const { return m_cache; }
    TLazyIndexedStack *stack() const { return m_stack; }
    // Null for a content not built yet, a destroyed table or an index out of range; value() gives
    // an empty pointer where indexing would fail.
    TDataTable<T, K> *tableAt(int content) const { return m_tables.value(content).data(); }
    TCrudTopBar *topBar() const
    {
        // The bar is made by the theme's header builder and replaced on rebuilds, so it is looked
        // up on each call. A caller must not keep the pointer across a change.
        TDataTable<T, K> *table = tableAt(m_currentTab);
        return table ? table->template findChild<TCrudTopBar *>() : nullptr;
    }

    // ---- actions ----

    void handleCreate()
    {
        TCrudActionRunner::perform([this] { return create(); });
    }
    void handleEdit(const T &row)
    {
        TCrudActionRunner::perform([this, row] { return edit(row); });
    }
    void handleArchive(const T &row)
    {
        // archiveDeletes changes the question and, in confirmThen, whether the archive tab is
        // refreshed; the callback run is onArchive either way. The last argument is the content
        // that loses the row: 0 here, 1 for restore and delete.
        confirmThen(m_config.config.archiveDeletes ? &TAlertService::confirmDelete
                                                   : &TAlertService::confirmArchive,
                    row, &Config::onArchive, 0);
    }
    void handleRestore(const T &row) { confirmThen(&TAlertService::confirmRestore, row, &Config::onRestore, 1); }
    void handleDelete(const T &row) { confirmThen(&TAlertService::confirmDelete, row, &Config::onDelete, 1); }

    bool canPerformActionSync(const T &row, const TCrudPredicate<T> &predicate)
    {
        if (!predicate)
            return true;
        // The check owns copies of predicate and row. The predicate takes the row by reference and
        // may still run after this call returns, so the captured copy has to live as long as the
        // check.
        return m_cache->canPerformSync(keyText(row), predicate.id(), [predicate, row] { return predicate(row); });
    }

    // Columns of the two own tabs, with their "Actions" column when they have buttons.
    QList<Header> activeHeaders()
    {
        QList<Header> headers = m_config.headers;
        if (!hasActiveActions())
            return headers;
        // Counts the possible buttons before permissions, so the width suits the fullest row:
        // edit, archive and two custom actions give 4, and a button width of 40 then makes 160.
        const int n = int(m_config.config.customActions.size()) + (m_config.onArchive ? 1 : 0)
                      + (canEdit() ? 1 : 0);
        headers.append(actionsHeader(Header::actions({}, std::nullopt, n * m_config.config.actionButtonWidth), 0));
        return headers;
    }
    QList<Header> archiveHeaders()
    {
        QList<Header> headers = m_config.headers;
        if (!hasArchiveActions())
            return headers;
        const int n = (m_config.onRestore ? 1 : 0) + (m_config.onDelete ? 1 : 0);
        headers.append(actionsHeader(Header::actions({}, n * m_config.config.actionButtonWidth), 1));
        return headers;
    }
    QList<TButtonGroupItem> activeActionButtons(const T &row)
    {
        QList<TButtonGroupItem> items;
        QPointer<TCrudTable> self(this);
        // On the first build this is true and starts the check. If the predicate then answers
        // false, rowChanged makes TCrudRowActions call this method again and Edit is left out.
        if (canEdit() && canPerformActionSync(row, m_config.config.canEdit))
            items.append({.icon = QStringLiteral("edit"),
                          .tooltip = QStringLiteral("Edit"),
                          .color = TPalettes::info(),
                          .onPressed = [self, row](const TButtonPressOptions &) {
                              later(self, [self, row] { self->pressEdit(row); });
                          }});
        if (m_config.onArchive)
            items.append(
                {.icon = m_config.config.archiveDeletes ? QStringLiteral("delete_forever")
                                                        : QStringLiteral("archive"),
                 .tooltip = m_config.config.archiveDeletes ? QStringLiteral("Delete") : QStringLiteral("Archive"),
                 .color = TPalettes::danger(),
                 .onPressed = [self, row](const TButtonPressOptions &) {
                     later(self, [self, row] { self->handleArchive(row); });
                 }});
        for (const TCrudCustomAction<T> &action : m_config.config.customActions) {
            // The sync answer only decides visibility; pressCustom asks the same predicate again
            // before it acts.
            if (!canPerformActionSync(row, action.permission))
                continue;
            items.append({.icon = action.icon,
                          .tooltip = action.label,
                          .color = action.color,
                          .onPressed = [self, row, action](const TButtonPressOptions &) {
                              // The action is copied, so the press runs the definition this button
                              // was built from even if setConfig has replaced the list since.
                              later(self, [self, row, action] { self->pressCustom(row, action); });
                          }});
        }
        return items;
    }
    QList<TButtonGroupItem> archiveActionButtons(const T &row)
    {
        QList<TButtonGroupItem> items;
        QPointer<TCrudTable> self(this);
        if (m_config.onRestore)
            items.append({.icon = QStringLiteral("restore"),
                          .tooltip = QStringLiteral("Restore"),
                          .color = TPalettes::info(),
                          .onPressed = [self, row](const TButtonPressOptions &) {
                              later(self, [self, row] { self->handleRestore(row); });
                          }});
        if (m_config.onDelete)
            items.append({.icon = QStringLiteral("delete_forever"),
                          .tooltip = QStringLiteral("Delete"),
                          .color = TPalettes::danger(),
                          .onPressed = [self, row](const TButtonPressOptions &) {
                              later(self, [self, row] { self->handleDelete(row); });
                          }});
        return items;
    }

    // The Edit button's press and Return on a row: the permission is asked again, and
    // nothing happens when it answers false or fails.
    void pressEdit(const T &row)
    {
        QPointer<TCrudTable> self(this);
        TCrudActionRunner::perform([self, row]() -> QCoro::Task<> {
            // Asked again here because the config may have changed since the button was built, and
            // because Return on a row arrives without a button.
            if (!self || !self->canEdit())
                co_return;
            // Tasks are named before they are awaited: g++ 12 destroys the temporaries
            // of an awaited full-expression twice.
            auto asking = self->recheck(row, self->m_config.config.canEdit);
            // The table can be destroyed during this wait, hence the second test of self. A
            // changed answer also goes into the cache, which rebuilds the row's buttons.
            const bool allowed = co_await asking;
            if (allowed && self) {
                auto editing = self->edit(row);
                co_await editing;
            }
        });
    }

    void pressCustom(const T &row, const TCrudCustomAction<T> &action)
    {
        QPointer<TCrudTable> self(this);
        TCrudActionRunner::perform([self, row, action]() -> QCoro::Task<> {
            if (!self)
                co_return;
            auto asking = self->recheck(row, action.permission);
            const bool allowed = co_await asking;
            // The lists are left as they are after a custom action; one that changes the record
            // has to update the list itself.
            if (allowed && self && action.onPressed) {
                auto running = action.onPressed(row);
                co_await running;
            }
        });
    }

private:
    ViewContext context() { return ViewContext(this); }

    // A row button's action runs after its press has ended: the action may replace
    // the row, and with it the button.
    static void later(const QPointer<TCrudTable> &self, std::function<void()> action)
    {
        // The table is the timer's context object, so Qt drops the action if the table is
        // destroyed first. That is why the lambdas handed in use self without testing it.
        if (self)
            QTimer::singleShot(0, self.data(), std::move(action));
    }

    QString keyText(const T &row) const
    {
        // Rows of the archive are keyed by the active list's function too, so a record has the
        // same cache key in both tabs.
        return m_listController ? tListKeyText(m_listController->itemKey()(row)) : QString();
    }

    // Row and predicate come by value, since the caller's references may end during the wait.
    // After the await only locals are used, so no test for a destroyed table is needed.
    QCoro::Task<bool> recheck(T row, TCrudPredicate<T> predicate)
    {
        if (!predicate)
            co_return true;
        TCrudPermissionCache::Check check = [predicate, row] { return predicate(row); };
        auto asking = m_cache->recheck(keyText(row), predicate.id(), std::move(check));
        const bool answer = co_await asking;
        co_return answer;
    }

    Header actionsHeader(Header header, int content)
    {
        QPointer<TCrudTable> self(this);
        TCrudPermissionCache *cache = m_cache;
        // Works in two steps: the outer call fixes the row's data, and the function it returns
        // reads the permission answers each time it runs. TCrudRowActions can therefore rebuild
        // from the same supplier and get different buttons.
        const auto items = [self, content](const T &data) -> std::function<QList<TButtonGroupItem>()> {
            return [self, data, content] {
                if (!self)
                    return QList<TButtonGroupItem>();
                return content == 0 ? self->activeActionButtons(data) : self->archiveActionButtons(data);
            };
        };
        header.builder = [self, cache, items](const Item &row, int, QWidget *parent) -> QWidget * {
            const T data = row.data();
            QString key = self ? self->keyText(data) : QString();
            return new TCrudRowActions(cache, key, items(data), parent);
        };
        // New data of the row: its buttons act on it.
        header.updater = [self, items](QWidget *cell, const Item &row, int) {
            // A cell made for another key is refused: TCrudRowActions keeps its first key and
            // would go on listening for the old row's answers. With the same key only the supplier
            // is replaced.
            auto *actions = qobject_cast<TCrudRowActions *>(cell);
            if (!actions || !self || actions->row() != self->keyText(row.data()))
                return false;
            actions->setItems(items(row.data()));
            return true;
        };
        return header;
    }

    QCoro::Task<> create()
    {
        // defaultDialog is empty for a form type not derived from TFormBase, so such a table opens
        // no form unless the config supplies showForm.
        if (!m_config.createForm || !m_config.showForm)
            co_return;
        QPointer<TCrudTable> self(this);
        // Copied out of the config, because setConfig may replace m_config while the dialog is
        // open.
        const auto onCreate = m_config.onCreate;
        const std::function<QCoro::Task<std::optional<T>>(F &)> save =
            [onCreate](F &form) -> QCoro::Task<std::optional<T>> {
            if (!onCreate)
                co_return std::nullopt;
            auto saving = onCreate(form);
            co_return co_await saving;
        };
        auto running = runForm(m_config.createForm(), save);
        const std::optional<T> created = co_await running;
        // The row the service returned is added, not the form's values, and it goes to the active
        // list whichever tab is shown. A cancelled dialog yields no row and changes nothing.
        if (created && self && self->m_listController)
            self->m_listController->addItem(*created);
    }

    QCoro::Task<> edit(T row)
    {
        if (!m_config.editForm || !m_config.showForm)
            co_return;
        QPointer<TCrudTable> self(this);
        const auto onUpdate = m_config.onUpdate;
        // The lambda keeps the row as it was when the edit began, so each attempt from the same
        // dialog passes onUpdate that row along with the form's present values.
        const std::function<QCoro::Task<std::optional<T>>(F &)> save =
            [onUpdate, row](F &form) -> QCoro::Task<std::optional<T>> {
            if (!onUpdate)
                co_return std::nullopt;
            auto saving = onUpdate(row, form);
            co_return co_await saving;
        };
        auto running = runForm(m_config.editForm(row), save);
        const std::optional<T> updated = co_await running;
        if (updated && self && self->m_listController) {
            // Goes to the active list, as only that tab offers the Edit button and Return. The old
            // row is passed along with the new one, and its key is also used to drop the cached
            // answers.
            self->m_listController->updateItem(row, *updated);
            // The changed row is asked its permissions again.
            self->m_cache->drop(self->keyText(row));
        }
    }

    // Shows the form and saves it from the open dialog after a valid Save: a refused save
    // keeps the dialog and what was typed. Yields the saved row. The form is freed after its
    // dialog whatever happened: reset first only after a save the service accepted.
    QCoro::Task<std::optional<T>> runForm(std::unique_ptr<F> form,
                                          std::function<QCoro::Task<std::optional<T>>(F &)> save)
    {
        if (!form || !m_config.showForm)
            co_return std::nullopt;
        // Held as a local copy, so the callable stays alive while the dialog is open even if the
        // config is replaced.
        const auto show = m_config.showForm;
        // Shared: a save still under way when the dialog was closed from outside answers later.
        const auto saved = std::make_shared<std::optional<T>>();
        // If the first Save yields nothing, this answers false and the dialog stays open. If the
        // second yields a row, it is kept in saved, the answer is true, and runForm returns that
        // row once the dialog has closed.
        TCrudFormSubmit<F> submit = [saved, save](F &shown) -> QCoro::Task<bool> {
            auto saving = save(shown);
            *saved = co_await saving;
            co_return saved->has_value();
        };
        // The dialog gets the form by reference while this frame keeps ownership, so the form must
        // not be released before showing has answered.
        auto showing = show(context(), *form, std::move(submit));
        const bool accepted = co_await showing;
        TCrudFormX::releaseAfterDialog(std::move(form), accepted && saved->has_value());
        // A dialog that answers false yields no row, even if a submit has stored one meanwhile, so
        // the caller leaves the list alone.
        if (!accepted)
            co_return std::nullopt;
        co_return *saved;
    }

    using Confirm = void (*)(const ViewContext &, std::function<void()>);
    using Callback = std::function<QCoro::Task<bool>(const T &)> Config::*;

    void confirmThen(Confirm confirm, const T &row, Callback callback, int content)
    {
        QPointer<TCrudTable> self(this);
        confirm(context(), [self, row, callback, content] {
            if (!self)
                return;
            // Runs only once the user has confirmed. Declining starts no coroutine, and a table
            // destroyed while the question was open ends it above.
            TCrudActionRunner::perform([self, row, callback, content]() -> QCoro::Task<> {
                if (!self)
                    co_return;
                // Read after the confirmation, so a config set while the question was open
                // applies. The copy keeps the callback alive if the config is replaced during the
                // await.
                const auto run = self->m_config.*callback;
                if (!run)
                    co_return;
                auto running = run(row);
                const bool done = co_await running;
                // A refusal leaves the row and its cached answers as they were.
                if (!done || !self)
                    co_return;
                Controller *list = self->controllerAt(content);
                if (list)
                    list->removeItem(row);
                // Without this the record would return in the other tab with old answers; now its
                // next check starts afresh, and one still under way is discarded.
                self->m_cache->drop(self->keyText(row));
                // An archived or restored record belongs to the other tab now: a tab that has
                // shown its service's list asks for it again (one never shown loads when first
                // shown).
                const bool moves = callback == &Config::onRestore
                                   || (callback == &Config::onArchive && !self->m_config.config.archiveDeletes);
                // 1 - content is the opposite tab: archiving from 0 refreshes 1, restoring from 1
                // refreshes 0. Delete, and archive under archiveDeletes, move nothing and leave
                // other null.
                Controller *other = moves ? self->controllerAt(1 - content) : nullptr;
                if (other && other->isServerSide() && other->paging().itemsPerPage > 0)
                    other->handleRefresh();
            });
        });
    }

    TTableTheme themeFor(int mode) const
    {
        // Starts from the config's or the application's theme each time, not from the table's
        // present one, so nothing of the previous view mode is carried over.
        const TTableTheme base = m_config.theme.value_or(ViewContextX::theme(this).tableTheme);
        if (mode == 1)
            return base.copyWith({.forceCardStyle = true});
        // Switched off explicitly, since the base theme may itself force cards.
        TTableTheme t = base.copyWith({.forceCardStyle = false});
        if (mode == 2) {
            t.listTheme.grid = TGridMode::masonry;
            t.listTheme.gridDelegate = [](const QWidget *list) {
                // Asked of the list widget whenever the delegate is called: one column on mobile,
                // otherwise as many as fit with tiles up to 350 wide.
                if (ViewContextX::isMobile(list))
                    return TGridDelegate{.crossAxisCount = 1, .mainAxisSpacing = 8, .crossAxisSpacing = 8};
                return TGridDelegate{.maxCrossAxisExtent = 350, .mainAxisSpacing = 8, .crossAxisSpacing = 8};
            };
        }
        return t;
    }

    // The theme of content `index`: the screen's header rows, then this tab's top bar.
    TTableTheme tabTheme(int index) const
    {
        TTableTheme t = themeFor(m_viewMode);
        // The theme's own builder is saved and called from the new one. As themeFor returns an
        // unwrapped theme each time, repeated calls do not stack one top bar on another.
        const auto own = t.listTheme.headerBuilder;
        // The const_cast is needed because the builder later calls buildTopBar, which is not
        // const. The theme copy may outlive this table, so the pointer is guarded.
        QPointer<TCrudTable> self(const_cast<TCrudTable *>(this));
        t.listTheme.headerBuilder = [self, own, index](QWidget *parent) -> QWidget * {
            auto *column = new QWidget(parent);
            auto *box = new QVBoxLayout(column);
            box->setContentsMargins(0, 0, 0, 0);
            box->setSpacing(0);
            if (own)
                if (QWidget *w = own(column))
                    box->addWidget(w);
            if (self)
                box->addWidget(self->buildTopBar(index, column));
            return column;
        };
        return t;
    }

    QWidget *buildTopBar(int index, QWidget *parent)
    {
        QPointer<TCrudTable> self(this);
        Controller *list = controllerAt(index);
        // The bar searches the list of its own content, not of whichever tab is current later. Its
        // text starts from that list's state, so a rebuilt bar still shows the running search.
        QPointer<Controller> search = list;
        return new TCrudTopBar({.canCreate = canCreate(),
                                .addButtonText = m_config.config.addButtonText,
                                .onCreate =
                                    [self] {
                                        if (self)
                                            self->handleCreate();
                                    },
                                .topBarWidgets = m_config.config.topBarWidgets,
                                .viewMode = m_viewMode,
                                .onViewModeChanged =
                                    [self](int mode) {
                                        if (self)
                                            self->setViewMode(mode);
                                    },
                                .onExportPdf =
                                    [self] {
                                        if (self)
                                            self->handleExportPdf();
                                    },
                                .onExportCsv =
                                    [self] {
                                        if (self)
                                            self->handleExportCsv();
                                    },
                                .showTabs = showTabs(),
                                .tabs = tabs(),
                                .currentTab = m_currentTab,
                                .onTabChanged =
                                    [self](int tab) {
                                        if (!self)
                                            return;
                                        // The switch comes first, so the config's onTabChanged
                                        // already sees the new currentTab.
                                        self->setCurrentTab(tab);
                                        if (self->m_config.config.onTabChanged)
                                            self->m_config.config.onTabChanged(tab);
                                    },
                                .searchPlaceholder = m_config.config.searchPlaceholder,
                                .searchText = list ? list->state().search : QString(),
                                .onSearchChanged =
                                    [search](const QString &text) {
                                        if (search)
                                            search->handleSearchChange(text);
                                    }},
                               parent);
    }

    QWidget *buildTable(int index, QWidget *parent)
    {
        QList<Header> headers;
        if (index == 0)
            headers = activeHeaders();
        else if (index == 1)
            headers = archiveHeaders();
        else
            headers = m_config.config.contents.value(index - 2).headers;
        QPointer<TCrudTable> self(this);
        TTableOptions<T, K> options{.rowColor = m_config.rowColor};
        // Only the active tab reacts to Return on a row. The handler is set even without edit
        // callbacks, as pressEdit tests canEdit itself.
        if (index == 0)
            options.onActivate = [self](const Item &row) {
                if (self)
                    self->pressEdit(row.data());
            };
        auto *table = new TDataTable<T, K>({.headers = headers,
                                            .theme = tabTheme(index),
                                            .controller = controllerAt(index),
                                            .maxVisiblePages = 7,
                                            .itemsPerPageOptions = m_config.config.itemsPerPageOptions,
                                            .options = options},
                                           parent);
        m_tables[index] = table;
        return table;
    }

    // A tab or the view switch pressed by keyboard keeps the keyboard: the change builds
    // the shown bar anew (and shows another tab's bar), and the old bar, hidden with the
    // keyboard on it, would send it on into the rows.
    template<typename Change>
    void keepingTopBarFocus(Change change)
    {
        TCrudTopBar::FocusSpot spot;
        // Asks the window rather than the application, so the focus is found even while the window
        // is inactive.
        QWidget *focus = window()->focusWidget();
        // Climbs from the focused widget to the nearest top bar, stopping at this table. With no
        // bar on the way the spot stays none and the focus is left alone.
        for (QWidget *w = focus; w && w != this; w = w->parentWidget())
            if (auto *bar = qobject_cast<TCrudTopBar *>(w)) {
                // With the focus outside this table the climb runs past it and may meet another
                // table's bar, which must not be taken for this one.
                if (isAncestorOf(bar))
                    spot = bar->focusSpot();
                break;
            }
        // Parked on the table itself while the bars are replaced.
        if (spot.kind != TCrudTopBar::FocusSpot::Kind::none)
            setFocus(Qt::OtherFocusReason);
        // Only a description of the spot is kept, because this call may replace the bar. topBar()
        // is asked again afterwards and may return the bar of another tab.
        change();
        if (spot.kind != TCrudTopBar::FocusSpot::Kind::none)
            if (TCrudTopBar *bar = topBar())
                bar->takeFocus(spot);
    }

    // The shown tab's table takes the current columns, view mode and tabs.
    void rebuildShown()
    {
        // A table not built yet is skipped; buildTable will read the current state when it is
        // first shown.
        TDataTable<T, K> *table = tableAt(m_currentTab);
        if (table)
            table->setTheme(tabTheme(m_currentTab));
    }

public:
    // Exports of the rows the shown tab lists, with the table's own columns, into the
    // downloads folder (or the folder set here).
    void handleExportCsv()
    {
        QPointer<TCrudTable> self(this);
        TCrudActionRunner::perform([self]() -> QCoro::Task<> {
            if (self)
                self->exportCsv();
            // exportCsv is an ordinary function; this statement makes the lambda the coroutine its
            // return type calls for.
            co_return;
        });
    }
    void handleExportPdf()
    {
        QPointer<TCrudTable> self(this);
        TCrudActionRunner::perform([self]() -> QCoro::Task<> {
            if (!self)
                co_return;
            auto exporting = self->exportPdf();
            co_await exporting;
        });
    }
    void setExportFolder(const QString &folder) { m_exportFolder = folder; }
    // The file the last export wrote, empty when it wrote none.
    const QString &lastExportPath() const { return m_lastExport; }
    // The rows the shown tab lists, in their order.
    QList<T> shownRows() const
    {
        // The rows are copied, so an export that awaits keeps its set even if the list changes
        // meanwhile.
        QList<T> rows;
        if (Controller *list = controllerAt(m_currentTab)) {
            rows.reserve(list->state().displayItems.size());
            for (const Item &row : list->state().displayItems)
                rows.append(row.data());
        }
        return rows;
    }

private:
    static QString exportName()
    {
        return QStringLiteral("export_") + QString::number(QDateTime::currentMSecsSinceEpoch());
    }

    void exportCsv()
    {
        // Cleared first, so an export with no rows does not leave the previous file's path behind.
        m_lastExport.clear();
        const QList<T> rows = shownRows();
        if (rows.isEmpty())
            return;
        // Borrows rows by reference and is good only during this call. The headers come from the
        // config, so the Actions column, which is appended to copies, is not exported.
        const auto write = [this, &rows](QIODevice &file) {
            return TTableHelper::writeCsv(file, m_config.headers, rows);
        };
        m_lastExport = TFileSaver::saveToDownloads(write, exportName(), QStringLiteral("csv"), m_exportFolder);
    }

    QCoro::Task<> exportPdf()
    {
        QPointer<TCrudTable> self(this);
        m_lastExport.clear();
        const QList<T> rows = shownRows();
        if (rows.isEmpty())
            co_return;
        // Scheme, folder and rows are read before the first await, after which the table may be
        // gone.
        const TColorScheme scheme = ViewContextX::colorScheme(this);
        const QString folder = m_exportFolder;
        auto building = TTableHelper::from<T, K>(m_config.headers, rows, scheme);
        const TPdfTable table = co_await building;
        if (!self)
            co_return;
        // Made only after self has been tested, since it is given this table. It stays in scope
        // through the write, whose callback refers to it.
        TExportProgress progress(this);
        const TPdfTableWriter::Result pdf = TPdfTableWriter::write(
            table, scheme, [&progress](int done, int total) { progress.update(done, total); });
        auto saving = PdfDocumentX::download(pdf.bytes, exportName(), folder);
        const QString path = co_await saving;
        // If the table went away during the download, only the note of its path is skipped.
        if (self)
            self->m_lastExport = path;
    }

private:
    // Declared before m_listController, whose initializer reads it: members are initialized in
    // declaration order.
    Config m_config;
    Controller *m_listController = nullptr;
    // Points at the config's archive list or at m_ownArchive, and keeps its target for the table's
    // life.
    Controller *m_archiveListController = nullptr;
    std::unique_ptr<Controller> m_ownArchive;
    bool m_isArchiveControllerOwned = false;
    TCrudPermissionCache *m_cache = nullptr;
    TLazyIndexedStack *m_stack = nullptr;
    // Indexed by content; an entry is null until its tab is built and becomes null again if the
    // table is destroyed.
    QList<QPointer<TDataTable<T, K>>> m_tables;
    int m_currentTab = 0;
    int m_viewMode = 0;
    QString m_exportFolder;
    QString m_lastExport;
};
