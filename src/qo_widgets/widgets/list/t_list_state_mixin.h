#pragma once

#include "qo_widgets/widgets/list/t_list_controller.h"

#include <QMetaObject>

#include <functional>
#include <memory>
#include <optional>

// Binds a control to a list controller: the one the control is given (never
// disposed here), or one it builds and owns. The control's listener follows the
// controller, and a new configuration's page size and items reach it.
template<typename T, typename K>
class TListStateMixin
{
public:
    using Controller = TListController<T, K>;
    using Builder = std::function<std::unique_ptr<Controller>()>;

    TListStateMixin() = default;
    TListStateMixin(const TListStateMixin &) = delete;
    TListStateMixin &operator=(const TListStateMixin &) = delete;
    ~TListStateMixin() { dispose(); }

    // On creation of the control: `external` when given, else `buildController()`.
    void initializeController(Controller *external, Builder buildController,
                              std::function<void()> onListStateChanged)
    {
        m_builder = std::move(buildController);
        m_listener = std::move(onListStateChanged);
        bind(external);
        m_providedItemsPerPage = m_controller ? m_controller->state().itemsPerPage : 0;
    }

    // On a new configuration of the control.
    void updateConfig(Controller *external, std::optional<int> oldItemsPerPage, std::optional<int> newItemsPerPage,
                      const std::optional<QList<T>> &oldItems, const std::optional<QList<T>> &newItems)
    {
        if (external != m_external) {
            unbind();
            bind(external);
            m_providedItemsPerPage = m_controller ? m_controller->state().itemsPerPage : 0;
        }
        if (!m_controller)
            return;
        const int size = newItemsPerPage.value_or(0);
        if (size != oldItemsPerPage.value_or(0) && size != m_controller->state().itemsPerPage)
            m_controller->handleItemsPerPageChange(size);
        if (oldItems && newItems && !sameItems(*oldItems, *newItems))
            m_controller->updateItems(*newItems);
    }

    // On disposal of the control.
    void dispose() { unbind(); }

    Controller *controller() const { return m_controller; }
    bool isControllerOwned() const { return bool(m_owned); }
    int providedItemsPerPage() const { return m_providedItemsPerPage; }

private:
    static bool sameItems(const QList<T> &a, const QList<T> &b)
    {
        if constexpr (requires(const T &x) { x == x; })
            return a == b;
        else
            return false;
    }

    void bind(Controller *external)
    {
        m_external = external;
        if (external) {
            m_controller = external;
        } else if (m_builder) {
            m_owned = m_builder();
            m_controller = m_owned.get();
        }
        if (m_controller && m_listener)
            m_connection = QObject::connect(m_controller, &TListControllerBase::stateChanged, m_listener);
    }

    void unbind()
    {
        QObject::disconnect(m_connection);
        if (m_owned) {
            m_owned->dispose();
            m_owned.reset();
        }
        m_controller = nullptr;
    }

    Builder m_builder;
    std::function<void()> m_listener;
    Controller *m_external = nullptr;
    Controller *m_controller = nullptr;
    std::unique_ptr<Controller> m_owned;
    QMetaObject::Connection m_connection;
    int m_providedItemsPerPage = 0;
};
