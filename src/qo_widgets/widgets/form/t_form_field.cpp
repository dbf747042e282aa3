/*
 * Builds the ready-made field kinds on top of make(), each with one closure that creates the
 * control and one that validates. The text and number kinds fill a config once from the label and
 * options and share it between the two closures. The control closures read the prop when they run,
 * so a field can be declared long before it is shown. Props are held by address and must outlive
 * the field and its copies.
 */
#include "qo_widgets/widgets/form/t_form_field.h"

#include "qo_widgets/widgets/checkbox/t_checkbox.h"
#include "qo_widgets/widgets/form/t_form_base.h"
#include "qo_widgets/widgets/number_field/t_number_field.h"
#include "qo_widgets/widgets/text_field/t_text_field.h"

QStringList TFormField::validationErrors() const
{
    // A validator set on the field wins even over a nested form, whose own messages count only
    // when there is none.
    if (m_validator)
        return m_validator();
    if (m_nestedForm)
        return m_nestedForm->validationErrors();
    return {};
}

namespace {
template<typename N>
TFormField numberField(TFieldProp<std::optional<N>> &prop, const QString &label, TFormNumberOptions options)
{
    using Config = typename TNumberField<N>::Config;
    Config config;
    config.label = label;
    config.tag = options.tag;
    config.isRequired = options.isRequired;
    config.autoFocus = options.autoFocus;
    // True for double, false for qint64, the two types the number() overloads pass in.
    config.generalNumber = std::is_floating_point_v<N>;
    TFieldProp<std::optional<N>> *target = &prop;
    TFormField field = TFormField::make<std::optional<N>>(
        [config, target](std::function<void(const std::optional<N> &)> onChanged, QWidget *parent) -> QWidget * {
            // The captured config stays a template: this copy takes the value, notifier and
            // callback of one build, so a later build starts afresh.
            Config c = config;
            c.value = target->value();
            // Null unless the prop was made with a notifier or has subscribed to another prop.
            // Reading it here, not when the field is declared, picks up a notifier that
            // subscribe() created in between.
            c.notifier = target->notifier();
            c.onValueChanged = onChanged;
            return new TNumberField<N>(c, parent);
        },
        prop);
    // Needs no control: the value checked is the one the prop holds at the time of the call.
    field.setValidator([config, target] { return config.validateValue(target->value()); });
    return field;
}
} // namespace

TFormField TFormField::text(TFieldProp<std::optional<QString>> &prop, const QString &label,
                            TFormTextOptions options)
{
    TTextField::Config config;
    config.label = label;
    config.tag = options.tag;
    config.isRequired = options.isRequired;
    config.disabled = options.disabled;
    config.autoFocus = options.autoFocus;
    config.readOnly = options.readOnly;
    config.rules = options.rules;
    config.obscureText = options.obscureText;
    TFieldProp<std::optional<QString>> *target = &prop;
    TFormField field = make<std::optional<QString>>(
        [config, target](std::function<void(const std::optional<QString> &)> onChanged,
                         QWidget *parent) -> QWidget * {
            TTextField::Config c = config;
            c.value = target->value();
            c.notifier = target->notifier();
            c.onValueChanged = onChanged;
            return new TTextField(c, parent);
        },
        prop);
    field.setValidator([config, target] { return config.validateValue(target->value()); });
    return field;
}

TFormField TFormField::number(TFieldProp<std::optional<double>> &prop, const QString &label,
                              TFormNumberOptions options)
{
    return numberField<double>(prop, label, std::move(options));
}

TFormField TFormField::number(TFieldProp<std::optional<qint64>> &prop, const QString &label,
                              TFormNumberOptions options)
{
    return numberField<qint64>(prop, label, std::move(options));
}

TFormField TFormField::checkbox(TFieldProp<std::optional<bool>> &prop, const QString &label)
{
    TFieldProp<std::optional<bool>> *target = &prop;
    TFormField field = make<std::optional<bool>>(
        [label, target](std::function<void(const std::optional<bool> &)> onChanged, QWidget *parent) -> QWidget * {
            TCheckbox::Config c;
            c.label = label;
            c.value = target->value();
            c.notifier = target->notifier();
            c.onValueChanged = onChanged;
            return new TCheckbox(c, parent);
        },
        prop);
    // No value is refused: checked, unchecked and null all give an empty list.
    field.setValidator([] { return QStringList(); });
    return field;
}
