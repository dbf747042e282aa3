#pragma once

#include "qo_widgets/base/t_scheduler.h"
#include "qo_widgets/helpers/t_value_notifier.h"
#include "qo_widgets/mixins/t_focus_mixin.h"
#include "qo_widgets/mixins/t_input_value_mixin.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

// A check of a value: a message, or nothing (or an empty text) when the value passes.
template<typename V>
using TValidationRule = std::function<std::optional<QString>(const std::optional<V> &)>;

// What a validating control is given, and the check itself.
template<typename V>
struct TInputValidationMixin
{
    std::optional<QString> label;
    bool isRequired = false;
    QList<TValidationRule<V>> rules;

    bool isNeedToValidate() const { return isRequired || !rules.isEmpty(); }

    // Reads only label, isRequired and rules; shows nothing.
    QStringList validateValue(const std::optional<V> &value) const
    {
        if (isRequired && isValueEmpty(value))
            return {requiredMessage(label)};
        if (isValueEmpty(value))
            return {};
        QStringList messages;
        for (const auto &rule : rules) {
            if (!rule)
                continue;
            const std::optional<QString> message = rule(value);
            if (message && !message->isEmpty())
                messages.append(*message);
        }
        return messages;
    }

    static QString requiredMessage(const std::optional<QString> &label)
    {
        if (!label || label->trimmed().isEmpty())
            return QStringLiteral("This field is required");
        return *label + QStringLiteral(" is required");
    }

    static bool isValueEmpty(const std::optional<V> &value)
    {
        if (!value)
            return true;
        if constexpr (std::is_same_v<V, QString>)
            return value->trimmed().isEmpty();
        else if constexpr (requires(const V &v) { v.isEmpty(); })
            return value->isEmpty();
        else
            return false;
    }
};

// Validation of a control's value: 1.5 s after the last change, at once when focus
// leaves; the messages of the last check in errorsNotifier.
template<typename V>
class TInputValidationStateMixin : public TInputValueStateMixin<V>, public TFocusStateMixin
{
public:
    using Value = std::optional<V>;
    static constexpr int validationDelayMs = 1500;

    TValueNotifier<QStringList> errorsNotifier;

    bool hasErrors() const { return !errorsNotifier.value().isEmpty(); }
    bool isNeedToValidate() const { return validationConfig().isNeedToValidate(); }

    void triggerValidation(const Value &v)
    {
        if (!isNeedToValidate())
            return;
        cancelTimer();
        errorsNotifier.setValue(validationConfig().validateValue(v));
        rebuild();
    }

protected:
    virtual const TInputValidationMixin<V> &validationConfig() const = 0;
    // The control's QObject: pending checks end with it.
    virtual QObject *validationContext() = 0;
    virtual void rebuild() = 0;

    void onValueChanged(const Value &v, const Value &, bool initial) override
    {
        if (!initial)
            triggerValidationWithDebounce(v);
    }

    void onFocusChanged(bool focused) override
    {
        if (!focused)
            triggerValidation(this->value());
        rebuild();
    }

    // A control that no longer validates drops what it showed.
    void updateValidationConfig()
    {
        if (!isNeedToValidate() && hasErrors()) {
            cancelTimer();
            errorsNotifier.setValue({});
            rebuild();
        }
    }

    void disposeValidation()
    {
        cancelTimer();
        errorsNotifier.dispose();
    }

    void triggerValidationWithDebounce(const Value &v)
    {
        if (!isNeedToValidate())
            return;
        cancelTimer();
        QPointer<QObject> context = validationContext();
        m_timer = TScheduler::instance().schedule(validationDelayMs, context, [this, context, v] {
            m_timer = 0;
            if (context)
                triggerValidation(v);
        });
    }

    bool isValidationPending() const { return m_timer != 0; }

private:
    void cancelTimer()
    {
        if (m_timer)
            TScheduler::instance().cancel(m_timer);
        m_timer = 0;
    }

    quint64 m_timer = 0;
};
