/*
 * Joins a text field to a number that may be absent. Typed text is parsed and reported, while a
 * step or a clear first writes the text itself, then reports the value and rebuilds. A value set
 * from outside goes only into the text. Decimal fields also rewrite their text when the focus
 * comes or goes, and the build step hands the formatters, keyboard type and clear button to the
 * base control.
 */
#pragma once

#include "qo_widgets/configs/theme/t_number_field_theme.h"
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/formatters/base_value_type_x.h"
#include "qo_widgets/helpers/t_text_editing_controller.h"
#include "qo_widgets/widgets/text_field/t_text_input_control.h"

#include <type_traits>

template<typename N>
struct TNumberFieldConfig : TTextInputConfig<N>
{
    // Emptied, the field reports no value (else zero).
    bool nullable = true;
    // A fraction-capable number that keeps its two decimals while focused.
    bool generalNumber = false;
};

// An integer (N integral) or decimal number with step buttons. Zero shows as an empty
// field.
template<typename N>
class TNumberField : public TTextInputControl<N, TNumberFieldConfig<N>>
{
    static_assert(std::is_arithmetic_v<N>);
    using Base = TTextInputControl<N, TNumberFieldConfig<N>>;

public:
    using Config = TNumberFieldConfig<N>;
    using Value = std::optional<N>;

    // The theme is copied first because the step buttons are made from it, and start() comes last
    // because it takes the finished buttons. A theme without a builder gives a field without
    // steps. Both directions are passed as enabled.
    explicit TNumberField(const Config &config = Config(), QWidget *parent = nullptr) : Base(config, parent)
    {
        m_numberTheme = ViewContextX::theme(this).numberFieldTheme;
        QWidget *steps = m_numberTheme.stepButtonsBuilder ? m_numberTheme.stepButtonsBuilder(
                             this, [this](int delta) { changeValueBy(delta); }, true, true)
                                                          : nullptr;
        this->start(nullptr, steps, steps != nullptr);
    }

    const TNumberFieldTheme &numberTheme() const { return m_numberTheme; }

    // An empty field counts as zero, so a step of 1 gives 1, and 2.5 stepped by -1 gives 1.5. The
    // text is written before the value is reported.
    void changeValueBy(int delta)
    {
        const N start = this->value().value_or(N(0));
        N sum;
        if constexpr (std::is_integral_v<N>)
            sum = N(qint64(start) + qint64(delta));
        else
            sum = N(double(start) + double(delta));
        this->textController()->setText(m_numberTheme.formatValue<N>(sum));
        this->notifyValueChanged(sum);
        this->rebuild();
    }

    void clear()
    {
        this->textController()->clear();
        this->notifyValueChanged(std::nullopt);
        this->rebuild();
    }

protected:
    QString valueTypeName() const override
    {
        if constexpr (std::is_integral_v<N>)
            return QStringLiteral("int");
        else
            return this->m_config.generalNumber ? QStringLiteral("num") : QStringLiteral("double");
    }

    // A theme in the config replaces the surrounding one for the text field's look. The step
    // buttons and the number format still come from m_numberTheme.
    TTextFieldTheme resolveTheme(const QWidget *context) const override
    {
        if (this->m_config.theme)
            return *this->m_config.theme;
        return ViewContextX::theme(context).numberFieldTheme;
    }

    void onValueChanged(const Value &value, const Value &old, bool initial) override
    {
        Base::onValueChanged(value, old, initial);
        // Only gaining or losing a value needs a rebuild, since the clear button depends on it:
        // empty to 5 rebuilds, 5 to 6 does not.
        if (bool(value) != bool(old))
            this->rebuild();
    }

    void onFocusChanged(bool focused) override
    {
        Base::onFocusChanged(focused);
        if constexpr (std::is_floating_point_v<N>) {
            if (this->m_config.generalNumber)
                return;
            // The text is made anew from the value, not from the text on show. With two decimal
            // places 1234.5 reads "1234.50" without focus and "1234.5" with it; without a value
            // the text becomes empty.
            const Value v = this->value();
            QString text;
            if (v) {
                if (focused) {
                    text = QString::number(double(*v), 'g', QLocale::FloatingPointShortest);
                    // A whole number such as 3 prints as "3" and gets ".0" to show that it takes
                    // decimals. An exponent form such as "1e+20" is left alone, as a suffix there
                    // would spoil the number.
                    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
                        text += QStringLiteral(".0");
                } else {
                    text = QString::number(double(*v), 'f', m_numberTheme.decimalPlaces);
                }
            }
            this->textController()->setText(text);
        }
    }

    void onExternalValueChanged(const Value &value) override
    {
        this->textController()->setText(m_numberTheme.formatValue<N>(value));
    }

    void build() override
    {
        TTextFieldBuild b;
        const ValueType type = this->getValueType();
        // Made on the first build and kept, so later rebuilds hand over the same formatter
        // objects.
        if (m_formatters.empty())
            m_formatters = BaseValueTypeX::getInputFormatters(type.baseType);
        b.inputFormatters = m_formatters;
        b.keyboardType = BaseValueTypeX::keyboardType(type.baseType);
        b.showClear = this->value().has_value();
        b.onClear = [this] { clear(); };
        b.onChanged = [this](const QString &text) { handleChanged(text); };
        this->buildTextField(b);
    }

private:
    // Leaves the text as the user typed it. Text that gives no value is reported as no value, or
    // as 0 when the field is not nullable.
    void handleChanged(const QString &text)
    {
        Value parsed = TNumberFieldTheme::parseValue<N>(text);
        if (!parsed && !this->m_config.nullable)
            parsed = N(0);
        this->notifyValueChanged(parsed);
    }

    TNumberFieldTheme m_numberTheme;
    std::vector<std::shared_ptr<TTextInputFormatter>> m_formatters;
};
