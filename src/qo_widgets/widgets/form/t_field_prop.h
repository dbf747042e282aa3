#pragma once

#include "qo_widgets/helpers/t_value_notifier.h"

#include <QDebug>
#include <QString>
#include <QVariant>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

class TFormBase;

// Disposes a form held as a prop's value (with the form system).
void tDisposeNestedForm(TFormBase *form);
void tDisposeNestedForms(const QList<TFormBase *> &forms);

// What every field prop shares whatever its value type: the user-edit mark and the
// bookkeeping of the subscriptions between props.
class TFieldPropBase
{
public:
    virtual ~TFieldPropBase();
    TFieldPropBase(const TFieldPropBase &) = delete;
    TFieldPropBase &operator=(const TFieldPropBase &) = delete;

    bool wasUserInput() const { return m_wasUserInput; }
    bool isDisposed() const { return m_disposed; }
    void forgetSourceOf(TFieldPropBase *source) { forgetSource(source); }
    virtual void dispose();
    virtual QString toString() const = 0;
    // Back to the value given at construction, as a change made in code.
    virtual void resetToInitial() = 0;

    // The subscription of target on this prop ends (target disposed or cancelled).
    virtual void removeSubscriber(TFieldPropBase *target) = 0;

protected:
    TFieldPropBase() = default;
    void markUserInput() { m_wasUserInput = true; }
    void addSource(TFieldPropBase *source);
    void addFollower(TFieldPropBase *target);
    void forgetSource(TFieldPropBase *source);
    void forgetFollower(TFieldPropBase *target);

    bool m_disposed = false;
    // Set while this prop's change is being handed on: a cycle stops here.
    bool m_propagating = false;

private:
    std::vector<TFieldPropBase *> m_sources;
    std::vector<TFieldPropBase *> m_followers;
    bool m_wasUserInput = false;
};

// The value of one form field. Every change (a user edit, a subscription, a reset) is
// written into its notifier, so the field's control shows changes made in code.
template<typename T>
class TFieldProp : public TFieldPropBase
{
public:
    using Notifier = TValueNotifier<T>;

    explicit TFieldProp(T initial = T(), bool useNotifier = false)
        : m_value(initial), m_initialValue(std::move(initial))
    {
        if (useNotifier)
            m_notifier = std::make_unique<Notifier>(m_value);
    }
    ~TFieldProp() override { dispose(); }

    const T &value() const { return m_value; }
    const T &initialValue() const { return m_initialValue; }
    Notifier *notifier() const { return m_notifier.get(); }

    // A change made in code.
    void setValue(const T &v)
    {
        if (m_disposed || m_propagating || v == m_value)
            return;
        m_value = v;
        m_propagating = true;
        if (m_notifier)
            m_notifier->setValue(v);
        std::vector<TFieldPropBase *> cancelled;
        const auto subscribers = m_subscribers; // a setter may change the list
        for (const auto &[target, subscriber] : subscribers) {
            if (!hasSubscriber(target))
                continue;
            if (subscriber.cancelOnUserEdit && target->wasUserInput()) {
                cancelled.push_back(target);
                continue;
            }
            subscriber.setter(v);
        }
        for (TFieldPropBase *target : cancelled)
            unsubscribe(target);
        m_propagating = false;
    }

    void resetToInitial() override { setValue(m_initialValue); }

    // A change made by the user through the field.
    void setUserValue(const T &v)
    {
        if (m_disposed)
            return;
        markUserInput();
        setValue(v);
    }

    // This prop takes transform(source's new value) at every later change of source.
    template<typename S>
    void subscribe(TFieldProp<S> &source, std::function<T(const S &)> transform, bool cancelOnUserEdit = false)
    {
        if (m_disposed || source.isDisposed())
            return;
        if (!m_notifier)
            m_notifier = std::make_unique<Notifier>(m_value);
        TFieldProp<T> *self = this;
        source.registerSubscriber(
            self, [self, transform](const S &v) { self->setValue(transform(v)); }, cancelOnUserEdit);
        addSource(&source);
    }

    void dispose() override
    {
        if (m_disposed)
            return;
        if (m_notifier)
            m_notifier->dispose();
        m_subscribers.clear();
        TFieldPropBase::dispose();
        if constexpr (std::is_convertible_v<T, TFormBase *>)
            tDisposeNestedForm(m_value);
        else if constexpr (requires(const T &t) { tDisposeNestedForms(t); })
            tDisposeNestedForms(m_value);
    }

    QString toString() const override
    {
        if constexpr (requires(const T &t) {
                          t.has_value();
                          *t;
                      }) {
            if (!m_value)
                return QStringLiteral("null");
            return textOf(*m_value);
        } else {
            return textOf(m_value);
        }
    }

    int subscriberCount() const { return int(m_subscribers.size()); }

    // Used by subscribe of a follower.
    void registerSubscriber(TFieldPropBase *target, std::function<void(const T &)> setter, bool cancelOnUserEdit)
    {
        for (auto &[existing, subscriber] : m_subscribers) {
            if (existing == target) {
                subscriber = Subscriber{std::move(setter), cancelOnUserEdit};
                return;
            }
        }
        m_subscribers.emplace_back(target, Subscriber{std::move(setter), cancelOnUserEdit});
        addFollower(target);
    }

    void removeSubscriber(TFieldPropBase *target) override
    {
        m_subscribers.erase(std::remove_if(m_subscribers.begin(), m_subscribers.end(),
                                           [target](const auto &entry) { return entry.first == target; }),
                            m_subscribers.end());
        forgetFollower(target);
    }

private:
    struct Subscriber
    {
        std::function<void(const T &)> setter;
        bool cancelOnUserEdit = false;
    };

    template<typename U>
    static QString textOf(const U &v)
    {
        if constexpr (std::is_same_v<U, QString>)
            return v;
        else if constexpr (std::is_same_v<U, bool>)
            return v ? QStringLiteral("true") : QStringLiteral("false");
        else if constexpr (std::is_arithmetic_v<U>)
            return QString::number(v);
        else if constexpr (requires { QVariant::fromValue(v).toString(); })
            return QVariant::fromValue(v).toString();
        else
            return QString();
    }

    bool hasSubscriber(TFieldPropBase *target) const
    {
        return std::any_of(m_subscribers.begin(), m_subscribers.end(),
                           [target](const auto &entry) { return entry.first == target; });
    }

    void unsubscribe(TFieldPropBase *target)
    {
        removeSubscriber(target);
        target->forgetSourceOf(this);
    }

    T m_value;
    T m_initialValue;
    std::unique_ptr<Notifier> m_notifier;
    std::vector<std::pair<TFieldPropBase *, Subscriber>> m_subscribers;
};
