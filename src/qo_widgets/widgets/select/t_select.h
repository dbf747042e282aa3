#pragma once

#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/t_text_editing_controller.h"
#include "qo_widgets/mixins/t_popup_mixin.h"
#include "qo_widgets/widgets/icon/t_icon.h"
#include "qo_widgets/widgets/list/t_list.h"
#include "qo_widgets/widgets/list/t_list_state_mixin.h"
#include "qo_widgets/widgets/list/t_list_view.h"
#include "qo_widgets/widgets/select/t_select_panel.h"
#include "qo_widgets/widgets/text_field/t_input_decorator.h"
#include "qo_widgets/widgets/text_field/t_text_field.h"
#include "qo_widgets/widgets/text_field/t_text_input_control.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <type_traits>

template<typename T, typename V, typename K>
struct TSelectConfig : TTextInputConfig<V>
{
    using Loader = typename TListController<T, K>::Loader;

    std::optional<QList<T>> items;
    std::optional<int> itemsPerPage; // 7
    Loader onLoad;
    std::function<K(const T &)> itemKey;
    std::function<QString(const T &)> itemText; // the item's own text form
    std::function<std::optional<V>(const T &)> itemValue;
    bool searchable = false;
    // The loader's first page waits for loadChoices() or the popup's first opening, so a
    // page with more urgent requests of its own asks for the choices after them.
    bool deferFirstLoad = false;
    std::optional<TListTheme> listTheme;
    std::optional<TListCardTheme> cardTheme;
};

// A single choice from a popup list below the field, searchable while open. The list is
// a controller the select builds for itself, from fixed items or a page loader.
template<typename T, typename V = T, typename K = T>
class TSelect : public TTextInputControl<V, TSelectConfig<T, V, K>>, public TPopupMixin
{
    using Base = TTextInputControl<V, TSelectConfig<T, V, K>>;

public:
    using Config = TSelectConfig<T, V, K>;
    using Value = std::optional<V>;
    using Controller = TListController<T, K>;
    static constexpr int defaultItemsPerPage = 7;

    explicit TSelect(const Config &config = Config(), QWidget *parent = nullptr)
        : Base(config, parent), TPopupMixin(this)
    {
        m_arrow = new TIcon({.icon = QStringLiteral("keyboard_arrow_down"), .size = 16}, nullptr);
        m_arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_list.initializeController(
            nullptr, [this] { return buildController(); }, [this] { updateState(); });
        this->start(nullptr, m_arrow, true);
        this->editor()->installEventFilter(&m_keys);
        this->editor()->isEditing = [this] { return isPopupOpen(); };
        m_keys.select = this;
        if (!config.deferFirstLoad) {
            Controller *controller = listController();
            if (controller->isEmpty() && !controller->isFetching())
                controller->handleRefresh();
        }
        updateState();
        buildWithDropdownTarget(this);
    }

    ~TSelect() override
    {
        // Disposing the list publishes a last state; a field rebuilt from it now would be
        // parented to widgets already being torn down.
        m_destroying = true;
        hidePopup();
        m_list.dispose();
    }

    Controller *listController() const { return m_list.controller(); }

    // Asks for the first page of choices unless the list has them or asked already.
    void loadChoices()
    {
        Controller *controller = listController();
        if (controller && controller->isEmpty() && !controller->isFetching() && !controller->hasRequestedPage())
            controller->handleRefresh();
    }

    void setConfig(const Config &config)
    {
        const Config old = this->m_config;
        m_list.updateConfig(nullptr, old.itemsPerPage, config.itemsPerPage, old.items, config.items);
        Base::setConfig(config);
    }

    // A read-only select shows its value and offers no choice.
    bool isReadOnly() const { return this->m_config.readOnly; }

    void showPopup() override
    {
        if (isReadOnly())
            return;
        // Choices held back for the page's own requests are wanted now.
        if (this->m_config.deferFirstLoad)
            loadChoices();
        TPopupMixin::showPopup();
        updateState();
        this->invalidateTextField();
        this->rebuild();
        fitPopup();
    }

    void hidePopup() override
    {
        if (!isPopupOpen())
            return;
        TPopupMixin::hidePopup();
        // The search stays in the list: reopened, the field shows it again with its hits.
        updateState();
        this->invalidateTextField();
        this->rebuild();
    }

    // The clear icon: no selection, no value; the popup is left as it is.
    void clear()
    {
        listController()->updateSelectionState(TOrderedKeySet<K>());
        this->notifyValueChanged(std::nullopt);
    }

    // What a tap on a row does.
    // By value: selecting replaces the rows the item may come from.
    void selectItem(TListItem<T, K> item)
    {
        listController()->selectItemKey(item.key());
        this->notifyValueChanged(valueOf(item.data()));
        hidePopup();
    }

    const TListTheme &listTheme() const
    {
        return this->m_config.listTheme ? *this->m_config.listTheme : ViewContextX::theme(this).listTheme;
    }

    QString itemText(const T &item) const
    {
        return this->m_config.itemText ? this->m_config.itemText(item) : tListItemText<T>(item);
    }

    double contentMaxHeight() const override
    {
        const Controller *c = listController();
        const int perPage = c->state().itemsPerPage;
        const int rows = c->hasLoader() ? perPage : std::min(perPage, int(c->flatItems().size()));
        double height = rows * 40 + 20;
        if (ViewContextX::isMobile(this) && this->m_config.searchable)
            height += 62;
        // The rule is the list's: the card around it adds its border and margin.
        if (const QWidget *box = popupContentBox())
            height += std::max(0, box->parentWidget()->sizeHint().height() - box->sizeHint().height());
        return height;
    }

    double contentMaxWidth() const override
    {
        QWidget *target = popupTarget();
        return target ? target->width() : TPopupMixin::contentMaxWidth();
    }

    // As wide as the field: a narrower list would wrap the items the field shows whole.
    double contentMinWidth() const override { return contentMaxWidth(); }
    double contentMinHeight() const override { return TPopupMixin::contentMinWidth(); }

    QWidget *getContentWidget(QWidget *parent) override
    {
        auto *panel = new TSelectPanel(parent);
        auto *column = new QVBoxLayout(panel);
        column->setContentsMargins(6, 16, 6, 0);
        column->setSpacing(0);
        if (ViewContextX::isMobile(this) && this->m_config.searchable) {
            TTextField::Config search;
            search.size = TInputSize::sm;
            search.decorationType = TInputDecorationType::underline;
            search.labelPosition = TLabelPosition::aboveField;
            search.hintText = this->m_config.label;
            search.controller = this->textController();
            search.onValueChanged = [this](const std::optional<QString> &text) {
                listController()->handleSearchChange(text.value_or(QString()));
            };
            auto *box = new TTextField(search, panel);
            box->setContentsMargins(int(7.5), int(7.5), int(7.5), int(12.5));
            column->addWidget(box);
        }
        typename TList<T, K>::Options options;
        options.itemTitle = [this](const T &item) { return itemText(item); };
        options.onTap = [this](const TListItem<T, K> &row) { selectItem(row); };
        options.cardTheme = this->m_config.cardTheme;
        TListTheme theme = listTheme().copyWith(true);
        Controller *controller = listController();
        theme.infiniteScrollFooterBuilder = [controller](QWidget *parent) {
            return new TSelectListFooter(controller, parent);
        };
        m_popupList = new TList<T, K>(controller, theme, options, panel);
        column->addWidget(m_popupList, 1);
        // The height of the rows as laid out now, with what stands above them.
        panel->contentHeight = [column, list = m_popupList.data()] {
            const int above = column->contentsMargins().top() + column->contentsMargins().bottom();
            int height = above + list->view()->contentHeight();
            for (int i = 0; i < column->count(); ++i) {
                QWidget *w = column->itemAt(i)->widget();
                if (w && w != list)
                    height += w->sizeHint().height() + column->spacing();
            }
            return height;
        };
        return panel;
    }

    TList<T, K> *popupList() const { return m_popupList; }

protected:
    // A press on a row of the open list takes the keyboard for a moment. That is no
    // leaving of the field: checked then, the value would be the one before the choice,
    // and a required select would read "required" just after a value was chosen.
    void onFocusChanged(bool focused) override
    {
        QWidget *now = QApplication::focusWidget();
        QWidget *box = popupContentBox();
        if (!focused && isPopupOpen() && now && box && (now == box || box->isAncestorOf(now))) {
            this->rebuild();
            return;
        }
        Base::onFocusChanged(focused);
    }

    void onExternalValueChanged(const Value &value) override
    {
        Controller *c = listController();
        if (!c)
            return;
        if (!value) {
            if (c->hasSelection())
                c->updateSelectionState(TOrderedKeySet<K>());
            return;
        }
        std::optional<K> key;
        if (this->m_config.itemValue) {
            if constexpr (std::is_convertible_v<V, K>) {
                key = K(*value);
            } else if constexpr (std::is_same_v<V, T>) {
                // An item that is its own value but not a key: matched by its key, or
                // the field would stay blank for the value it holds.
                key = c->itemKey()(*value);
                c->rememberItem(*key, *value);
            }
        } else if constexpr (std::is_same_v<V, T>) {
            key = c->itemKey()(*value);
            c->rememberItem(*key, *value);
        }
        TOrderedKeySet<K> wanted;
        if (key)
            wanted.insert(*key);
        if (!(wanted.values() == c->state().selectedKeys.values()))
            c->updateSelectionState(wanted);
    }

    void build() override
    {
        if (m_destroying)
            return;
        m_arrow->setConfig(
            {.icon = isPopupOpen() ? QStringLiteral("keyboard_arrow_up") : QStringLiteral("keyboard_arrow_down"),
             .size = 16,
             .color = ViewContextX::colorScheme(this).onSurfaceVariant});
        m_arrow->setVisible(!isReadOnly());
        TTextFieldBuild b;
        if (!isReadOnly()) {
            b.showClear = this->value().has_value();
            b.onClear = [this] { clear(); };
            b.onTap = [this] { togglePopup(); };
        }
        if (isPopupOpen() && this->m_config.searchable)
            b.onChanged = [this](const QString &text) { listController()->handleSearchChange(text); };
        this->buildTextField(b);
    }

private:
    std::unique_ptr<Controller> buildController()
    {
        typename Controller::Options options;
        options.items = this->m_config.items.value_or(QList<T>());
        options.itemsPerPage = this->m_config.itemsPerPage.value_or(defaultItemsPerPage);
        options.selectionMode = TSelectionMode::single;
        options.itemToString = [this](const T &item) { return itemText(item); };
        return std::make_unique<Controller>(this->m_config.itemKey, this->m_config.onLoad, options);
    }

    Value valueOf(const T &item) const
    {
        if (this->m_config.itemValue) {
            if (Value v = this->m_config.itemValue(item))
                return v;
        }
        if constexpr (std::is_convertible_v<T, V>)
            return V(item);
        else
            return std::nullopt;
    }

    // Once the list has laid out its new rows, the popup takes their height again.
    void fitPopup()
    {
        if (!isPopupOpen() || m_fitPending)
            return;
        m_fitPending = true;
        QTimer::singleShot(0, this, [this] {
            m_fitPending = false;
            if (!isPopupOpen() || !m_popupList)
                return;
            // Every layout up to the popup holds its size hint from before.
            for (QWidget *w = m_popupList->parentWidget(); w && w != this->overlayChild(); w = w->parentWidget())
                if (w->layout())
                    w->layout()->invalidate();
            this->relayoutPopup();
        });
    }

    void updateState()
    {
        if (m_destroying)
            return;
        fitPopup();
        Controller *c = listController();
        if (!c || !this->textController())
            return;
        if (isPopupOpen()) {
            if (!this->m_config.searchable)
                return;
            this->textController()->setText(c->state().search);
            return;
        }
        const QList<T> selected = c->selectedItems();
        this->textController()->setText(selected.isEmpty() ? QString() : itemText(selected.first()));
    }

    // Moves the highlighted row while open: the row is marked as chosen in the list, and
    // Return takes it; Escape puts the chosen row back and closes.
    void moveHighlight(int step)
    {
        Controller *c = listController();
        const auto &rows = c->state().displayItems;
        if (rows.isEmpty())
            return;
        int index = -1;
        for (int i = 0; i < rows.size(); ++i)
            if (c->isItemKeySelected(rows[i].key()))
                index = i;
        index = index < 0 ? (step > 0 ? 0 : int(rows.size()) - 1)
                          : std::clamp(index + step, 0, int(rows.size()) - 1);
        c->selectItemKey(rows[index].key());
    }

    bool takeHighlight()
    {
        Controller *c = listController();
        const QList<TListItem<T, K>> rows = c->state().displayItems; // selecting replaces the state
        for (const auto &row : rows) {
            if (c->isItemKeySelected(row.key())) {
                selectItem(row);
                return true;
            }
        }
        return false;
    }

    struct Keys : QObject
    {
        TSelect *select = nullptr;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() != QEvent::KeyPress)
                return false;
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (!select->isPopupOpen()) {
                if (key == Qt::Key_Down || key == Qt::Key_Up) {
                    select->showPopup();
                    return true;
                }
                return false;
            }
            switch (key) {
            case Qt::Key_Escape:
                select->onExternalValueChanged(select->value());
                select->hidePopup();
                return true;
            case Qt::Key_Down: select->moveHighlight(1); return true;
            case Qt::Key_Up: select->moveHighlight(-1); return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                if (!select->takeHighlight())
                    select->hidePopup();
                return true; // never the form's submit while the list is open
            default: return false;
            }
        }
    };

    TListStateMixin<T, K> m_list;
    TIcon *m_arrow = nullptr;
    bool m_destroying = false;
    bool m_fitPending = false;
    QPointer<TList<T, K>> m_popupList;
    Keys m_keys;
};
