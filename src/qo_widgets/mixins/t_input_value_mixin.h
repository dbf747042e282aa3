#pragma once

#include "qo_widgets/enum/value_type.h"
#include "qo_widgets/helpers/t_value_notifier.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

template<typename V>
struct TIsQList : std::false_type
{
};
template<typename E>
struct TIsQList<QList<E>> : std::true_type
{
};

// What a value control is given: its value, an outside holder kept in step with it in
// both directions, and a callback told of every user edit.
template<typename V>
struct TInputValueMixin
{
    using Value = std::optional<V>;
    using Notifier = TValueNotifier<Value>;

    Value value;
    Notifier *notifier = nullptr;
    std::function<void(const Value &)> onValueChanged;
};

// The value of a control: stored, compared, taken from outside or from the user.
template<typename V>
class TInputValueStateMixin
{
public:
    using Value = std::optional<V>;
    using Notifier = TValueNotifier<Value>;

    virtual ~TInputValueStateMixin() = default;

    const Value &value() const { return m_value; }

    // Texts count when not empty (spaces are a value), lists when not empty.
    bool hasValue() const
    {
        if (!m_value)
            return false;
        if constexpr (std::is_same_v<V, QString> || TIsQList<V>::value)
            return !m_value->isEmpty();
        else
            return true;
    }

    ValueType getValueType() const { return ValueType::from(valueTypeName()); }

    // The one entry point of a user edit.
    void notifyValueChanged(const Value &v)
    {
        if (isEqual(v, m_value))
            return;
        const Value old = m_value;
        m_value = v;
        onValueChanged(v, old, false);
        if (const auto &callback = valueConfig().onValueChanged)
            callback(v);
        if (Notifier *notifier = valueConfig().notifier)
            notifier->setValue(v);
    }

    static bool isEqual(const Value &a, const Value &b)
    {
        if (!a || !b)
            return !a && !b;
        return *a == *b;
    }

protected:
    virtual const TInputValueMixin<V> &valueConfig() const = 0;
    // Name of the value type for ValueType::from.
    virtual QString valueTypeName() const { return ::valueTypeName<V>(); }

    virtual void onValueChanged(const Value &, const Value &, bool /*initial*/) {}
    virtual void onExternalValueChanged(const Value &) {}

    static Value startValueOf(const TInputValueMixin<V> &config)
    {
        if (config.notifier && config.notifier->value())
            return config.notifier->value();
        return config.value;
    }

    void startValue()
    {
        const TInputValueMixin<V> &config = valueConfig();
        m_value = startValueOf(config);
        listenTo(config.notifier);
        // The first shown value: hooks run once, as initial, and nothing is validated.
        const Value start = startValueOf(config);
        if (start)
            updateValue(start, true, true);
    }

    void updateValueConfig(const TInputValueMixin<V> &oldConfig)
    {
        const TInputValueMixin<V> &config = valueConfig();
        if (oldConfig.notifier == config.notifier) {
            if (!config.notifier)
                updateValue(config.value);
            return;
        }
        listenTo(config.notifier);
        // Without a notifier the configuration's own value holds.
        updateValue(config.notifier ? config.notifier->value() : config.value);
    }

    void disposeValue() { listenTo(nullptr); }

    void updateValue(const Value &v, bool initial = false, bool force = false)
    {
        if (!force && isEqual(v, m_value))
            return;
        const Value old = m_value;
        m_value = v;
        onValueChanged(v, old, initial);
        onExternalValueChanged(v);
    }

private:
    void listenTo(Notifier *notifier)
    {
        if (m_notifier == notifier)
            return;
        if (m_notifier && !m_notifierLife.expired() && !m_notifier->isDisposed())
            m_notifier->removeListener(m_listener);
        m_notifier = notifier;
        m_notifierLife = notifier ? notifier->lifetime() : std::weak_ptr<const void>();
        m_listener = 0;
        if (notifier)
            m_listener = notifier->addListener([this] { onValueNotifierChanged(); });
    }

    void onValueNotifierChanged()
    {
        if (m_notifier)
            updateValue(m_notifier->value());
    }

    Value m_value;
    Notifier *m_notifier = nullptr;
    std::weak_ptr<const void> m_notifierLife;
    quint64 m_listener = 0;
};
