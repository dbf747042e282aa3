/*
 * Keeps one child widget in step with a selected part of an observable. A change notification runs
 * the selector again and, if the result is another object, moves the current part to previous and
 * builds a new child; a new config rebuilds without that comparison. Compile-time checks choose
 * state() or value() for reading, and addListener or the stateChanged signal for listening. The
 * controller must not be null at construction or in a new config, because it is read without a
 * check.
 */
#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <optional>
#include <type_traits>

// Finds the type the selector receives: that of state() where the observable has it, else of
// value(), without const or reference.
template<typename O>
struct TReactiveSelectorTraits
{
    static auto read(const O &o)
    {
        if constexpr (requires { o.state(); })
            return o.state();
        else
            return o.value();
    }
    using Observed = std::remove_cvref_t<decltype(read(std::declval<const O &>()))>;
};

// Shows builder(selected part, previous part) of an observable (a TValueNotifier or a
// list controller) and rebuilds only when the selected part is another object than the
// last one: identity, not equality.
template<typename O, typename S>
class TReactiveSelector : public QWidget
{
public:
    using Observed = typename TReactiveSelectorTraits<O>::Observed;

    struct Config
    {
        O *controller = nullptr;
        std::function<S(const Observed &)> selector;
        std::function<QWidget *(QWidget *parent, const S &selected, const std::optional<S> &previous)> builder;
    };

    explicit TReactiveSelector(Config config, QWidget *parent = nullptr)
        : QWidget(parent), m_config(std::move(config))
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        m_current = select();
        listen(m_config.controller);
        rebuild();
    }

    // The callback captures this, so it has to be removed before the widget is gone.
    ~TReactiveSelector() override { listen(nullptr); }

    void setConfig(Config config)
    {
        O *old = m_config.controller;
        m_config = std::move(config);
        // The same controller keeps its subscription; the rebuild still follows, as the selector
        // or builder may have changed.
        if (old != m_config.controller)
            listen(m_config.controller);
        m_previous = m_current;
        m_current = select();
        rebuild();
    }

    QWidget *child() const { return m_child; }

private:
    S select() const
    {
        if constexpr (requires(const O &o) { o.state(); })
            return m_config.selector(m_config.controller->state());
        else
            return m_config.selector(m_config.controller->value());
    }

    void valueChanged()
    {
        S next = select();
        if (m_current && sameObject(next, *m_current))
            return;
        // Both parts are shifted before the rebuild, which passes them to the builder.
        m_previous = std::move(m_current);
        m_current = std::move(next);
        rebuild();
    }

    // Types with get(), such as smart pointers, are compared by the address they hold, so an equal
    // copy elsewhere counts as a change.
    static bool sameObject(const S &a, const S &b)
    {
        if constexpr (requires { a.get(); })
            return a.get() == b.get();
        else if constexpr (std::is_pointer_v<S> || std::is_arithmetic_v<S> || std::is_enum_v<S>)
            return a == b;
        else
            return false; // a value type is a new object each time
    }

    void rebuild()
    {
        // The old child goes before the builder runs. If it was already deleted elsewhere, the
        // QPointer is null and the delete does nothing.
        delete m_child;
        m_child = m_config.builder ? m_config.builder(this, *m_current, m_previous) : nullptr;
        if (m_child)
            layout()->addWidget(m_child);
    }

    // Drops the old subscription before taking the new one, so at most one is held; null only
    // unsubscribes.
    void listen(O *controller)
    {
        if (m_listening) {
            if constexpr (requires(O & o) { o.removeListener(quint64()); }) {
                if (m_listening && !m_listening->isDisposed())
                    m_listening->removeListener(m_listener);
            } else {
                QObject::disconnect(m_connection);
            }
        }
        m_listening = controller;
        if (!controller)
            return;
        if constexpr (requires(O & o) { o.addListener(std::function<void()>()); })
            m_listener = controller->addListener([this] { valueChanged(); });
        else
            m_connection = QObject::connect(controller, &O::stateChanged, this, [this] { valueChanged(); });
    }

    Config m_config;
    std::optional<S> m_current;
    // Empty until the first change or new config, so the first build gets no previous part.
    std::optional<S> m_previous;
    O *m_listening = nullptr;
    quint64 m_listener = 0;
    QMetaObject::Connection m_connection;
    QPointer<QWidget> m_child;
};
