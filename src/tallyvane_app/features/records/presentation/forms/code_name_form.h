#pragma once

#include "qo_widgets/widgets/form/t_field_prop.h"
#include "qo_widgets/widgets/form/t_form_base.h"

#include <QString>

#include <optional>

// The form of a record that is a name, a code and a description; the record's
// own form gives its titles and the values it hands its controller.
class CodeNameForm : public TFormBase
{
public:
    TFieldProp<std::optional<QString>> name;
    TFieldProp<std::optional<QString>> code;
    TFieldProp<std::optional<QString>> description;

    QList<TFormField> fields() override;
    QString formTitle() const override;
    double formWidth() const override { return 600; }

protected:
    struct Titles
    {
        QString edit;
        QString add;
    };

    template<typename ViewModel>
    CodeNameForm(bool isEditMode, const std::optional<ViewModel> &entity, Titles titles)
        : CodeNameForm(isEditMode, entity ? entity->name : QString(), entity ? entity->code : QString(),
                       entity ? entity->description.value_or(QString()) : QString(), std::move(titles))
    {
    }

    template<typename Values>
    Values valuesAs() const
    {
        return {name.value().value_or(QString()), code.value().value_or(QString()),
                description.value().value_or(QString())};
    }

private:
    CodeNameForm(bool isEditMode, QString initialName, QString initialCode, QString initialDescription,
                 Titles titles);

    bool m_isEditMode;
    Titles m_titles;
};
