#pragma once

#include "features/products/presentation/forms/product_form_values.h"
#include "features/products/presentation/view_models/product_view_model.h"
#include "qo_widgets/widgets/form/t_field_prop.h"
#include "qo_widgets/widgets/form/t_form_base.h"

// A new product, or the quantity of a stock booking for a row.
class ProductForm : public TFormBase
{
public:
    explicit ProductForm(std::optional<ProductViewModel> entity = std::nullopt, bool isAddStock = false,
                         bool isRemoveStock = false);

    TFieldProp<std::optional<QString>> name;
    TFieldProp<std::optional<QString>> description;
    TFieldProp<std::optional<QString>> tags;
    TFieldProp<std::optional<QString>> slug;
    // Always starts at 0, never at the row's stock.
    TFieldProp<std::optional<double>> stock{0.0, true};

    QList<TFormField> fields() override;
    QString formTitle() const override;
    double formWidth() const override;

    ProductFormValues values() const;

private:
    bool m_isAddStock;
    bool m_isRemoveStock;
};
