#pragma once

#include "core/records/record_page.h"
#include "qo_widgets/base/view_context.h"
#include "qo_widgets/widgets/form/t_field_prop.h"
#include "qo_widgets/widgets/form/t_form_field.h"
#include "qo_widgets/widgets/form/t_form_select_field.h"

#include <QString>

#include <functional>
#include <optional>

// A form's select over another feature's records, valued by the chosen record's id. The
// shell binds it to that feature's page loader and view model, so the form that shows
// it depends on neither.
class RecordLookupField
{
public:
    struct Options
    {
        bool isRequired = false;
        bool readOnly = false; // shows the value, offers no choice
        std::optional<QString> tag;
    };

    template<class ViewModel>
    static RecordLookupField over(RecordLookup<ViewModel> lookup, QString (*text)(const ViewModel &),
                                  QString (*id)(const ViewModel &))
    {
        RecordLookupField field;
        field.m_build = [lookup, text, id](TFieldProp<std::optional<QString>> &value, const QString &label,
                                           const Options &options, const ViewContext &context) {
            TFormSelectOptions<ViewModel, QString, QString> select;
            select.isRequired = options.isRequired;
            select.readOnly = options.readOnly;
            select.tag = options.tag;
            select.itemValue = [id](const ViewModel &record) { return std::optional<QString>(id(record)); };
            return TFormField::select<ViewModel, QString, QString>(
                value, label, text, [lookup, context](TLoadOptions page) { return lookup(page, context); },
                select);
        };
        return field;
    }

    TFormField operator()(TFieldProp<std::optional<QString>> &value, const QString &label, const Options &options,
                          const ViewContext &context) const
    {
        return m_build(value, label, options, context);
    }

private:
    std::function<TFormField(TFieldProp<std::optional<QString>> &, const QString &, const Options &,
                             const ViewContext &)>
        m_build;
};
