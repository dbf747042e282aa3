/*
 * Runs one form in three modes: new product, stock addition and stock removal. The two flags set
 * at construction choose the fields, title and width, and values() then gathers the input into one
 * plain struct for any mode.
 */
#include "features/products/presentation/forms/product_form.h"

#include "qo_widgets/widgets/form/t_form_field.h"

namespace {
// The member pointer lets one helper read any text field of the row; without a row the field
// starts as empty text.
QString textOf(const std::optional<ProductViewModel> &row, QString ProductViewModel::*field)
{
    return row ? (*row).*field : QString();
}
} // namespace

ProductForm::ProductForm(std::optional<ProductViewModel> entity, bool isAddStock, bool isRemoveStock)
    : name(textOf(entity, &ProductViewModel::name), true),
      description(textOf(entity, &ProductViewModel::description), true),
      tags(textOf(entity, &ProductViewModel::tags), true),
      slug(textOf(entity, &ProductViewModel::slug), true),
      m_isAddStock(isAddStock),
      m_isRemoveStock(isRemoveStock)
{
}

QList<TFormField> ProductForm::fields()
{
    const std::optional<QString> required = QStringLiteral("Required");
    // A booking asks only for the quantity; the text fields keep the row's values but are not
    // shown.
    if (m_isAddStock || m_isRemoveStock)
        return {TFormField::number(stock, QStringLiteral("Stock"),
                                   {.autoFocus = true, .isRequired = true, .tag = required})
                    .size(6)};
    return {
        TFormField::text(name, QStringLiteral("Name"), {.autoFocus = true, .isRequired = true, .tag = required})
            .size(6),
        TFormField::text(description, QStringLiteral("Description")).size(6),
        TFormField::text(tags, QStringLiteral("Tags")).size(6),
        TFormField::text(slug, QStringLiteral("Slug")).size(6),
        TFormField::number(stock, QStringLiteral("Stock"), {.isRequired = true, .tag = required}).size(6)};
}

QString ProductForm::formTitle() const
{
    // Addition is tested first, so it decides the title if both flags are set.
    if (m_isAddStock)
        return QStringLiteral("Add Stock");
    if (m_isRemoveStock)
        return QStringLiteral("Remove Stock");
    return QStringLiteral("Add New Product");
}

double ProductForm::formWidth() const
{
    return m_isAddStock || m_isRemoveStock ? 400 : 600;
}

ProductFormValues ProductForm::values() const
{
    // Unset texts become empty and an unset stock becomes 0.0, so callers get no optionals.
    return {name.value().value_or(QString()), description.value().value_or(QString()),
            tags.value().value_or(QString()), slug.value().value_or(QString()), stock.value().value_or(0.0)};
}
