#pragma once

#include "qo_widgets/mixins/t_input_validation_mixin.h"
#include "qo_widgets/widgets/form/t_field_prop.h"
#include "qo_widgets/widgets/grid/t_grid_size.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class TFormBase;

struct TFormTextOptions
{
    bool autoFocus = false;
    bool disabled = false;
    bool isRequired = false;
    bool readOnly = false;
    bool obscureText = false; // passwords
    QList<TValidationRule<QString>> rules;
    std::optional<QString> tag;
};

template<typename T, typename V, typename K>
struct TFormSelectOptions
{
    bool isRequired = false;
    bool readOnly = false; // shows the value, offers no choice
    std::function<K(const T &)> itemKey; // itemValue when not given
    std::function<std::optional<V>(const T &)> itemValue;
    std::optional<QString> tag;
};

struct TFormNumberOptions
{
    bool autoFocus = false;
    bool isRequired = false;
    std::optional<QString> tag;
};

// One cell of a form: the prop it edits, how to build its control, how the control
// checks a value, and the cell's span. Controls are built only when the form is shown;
// each build starts from the prop's current value.
class TFormField
{
public:
    using Builder = std::function<QWidget *(QWidget *parent)>;

    // builder gets the field's change callback, which stores a value as a user edit.
    template<typename T>
    static TFormField
    make(std::function<QWidget *(std::function<void(const T &)> onChanged, QWidget *parent)> builder,
         TFieldProp<T> &prop, std::function<void()> afterUserEdit = {})
    {
        TFormField field;
        TFieldProp<T> *target = &prop;
        field.m_prop = target;
        field.m_builder = [builder, target, afterUserEdit](QWidget *parent) {
            return builder(
                [target, afterUserEdit](const T &value) {
                    target->setUserValue(value);
                    if (afterUserEdit)
                        afterUserEdit();
                },
                parent);
        };
        return field;
    }

    static TFormField text(TFieldProp<std::optional<QString>> &prop, const QString &label,
                           TFormTextOptions options = {});
    // A general number (an integer or a fraction).
    static TFormField number(TFieldProp<std::optional<double>> &prop, const QString &label,
                             TFormNumberOptions options = {});
    static TFormField number(TFieldProp<std::optional<qint64>> &prop, const QString &label,
                             TFormNumberOptions options = {});

    // A searchable select paging its items through onLoad, 6 a page (t_form_select_field.h).
    template<typename T, typename V, typename K = V, typename Loader>
    static TFormField select(TFieldProp<std::optional<V>> &prop, const QString &label,
                             std::function<QString(const T &)> itemText, Loader onLoad,
                             TFormSelectOptions<T, V, K> options = {});

    // A two-state checkbox.
    static TFormField checkbox(TFieldProp<std::optional<bool>> &prop, const QString &label);

    // Spans cols of 12 from the medium breakpoint up and sm (else the whole row) below.
    TFormField &size(int cols, std::optional<int> sm = std::nullopt)
    {
        m_size = TGridSize{sm, cols, cols};
        return *this;
    }

    QWidget *build(QWidget *parent) const { return m_builder ? m_builder(parent) : nullptr; }
    const TGridSize &gridSize() const { return m_size; }
    TFieldPropBase *prop() const { return m_prop; }
    // The messages of the control's check on the prop's current value; empty for a
    // control that does not validate.
    QStringList validationErrors() const;
    TFormBase *nestedForm() const { return m_nestedForm; }

    void setValidator(std::function<QStringList()> validator) { m_validator = std::move(validator); }
    void setNestedForm(TFormBase *form) { m_nestedForm = form; }

private:
    Builder m_builder;
    TFieldPropBase *m_prop = nullptr;
    TGridSize m_size;
    std::function<QStringList()> m_validator;
    TFormBase *m_nestedForm = nullptr;
};
