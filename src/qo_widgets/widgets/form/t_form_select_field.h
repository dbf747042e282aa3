/*
 * Defines the select field kind in a header because it is a template whose body callers must see.
 * It fills a select config, derives a key function when none is given, and hands make() a closure
 * that reads the prop at each build.
 */
#pragma once

#include "qo_widgets/widgets/form/t_form_field.h"
#include "qo_widgets/widgets/select/t_select.h"

template<typename T, typename V, typename K, typename Loader>
TFormField TFormField::select(TFieldProp<std::optional<V>> &prop, const QString &label,
                              std::function<QString(const T &)> itemText, Loader onLoad,
                              TFormSelectOptions<T, V, K> options)
{
    using Select = TSelect<T, V, K>;
    typename Select::Config config;
    config.label = label;
    config.tag = options.tag;
    config.isRequired = options.isRequired;
    config.readOnly = options.readOnly;
    config.itemText = itemText;
    config.onLoad = onLoad;
    config.itemValue = options.itemValue;
    config.itemKey = options.itemKey;
    /* An item's value doubles as its key when V converts to K; otherwise itemKey stays empty. An
       item without a value gets V() as key, 0 for an int, so such items share one key. */
    if (!config.itemKey && options.itemValue) {
        if constexpr (std::is_convertible_v<V, K>) {
            auto itemValue = options.itemValue;
            config.itemKey = [itemValue](const T &item) { return K(itemValue(item).value_or(V())); };
        }
    }
    config.itemsPerPage = 6;
    config.searchable = true;
    TFieldProp<std::optional<V>> *target = &prop;
    TFormField field = make<std::optional<V>>(
        [config, target](std::function<void(const std::optional<V> &)> onChanged, QWidget *parent) -> QWidget * {
            typename Select::Config c = config;
            c.value = target->value();
            c.notifier = target->notifier();
            c.onValueChanged = onChanged;
            return new Select(c, parent);
        },
        prop);
    field.setValidator([config, target] { return config.validateValue(target->value()); });
    return field;
}
