#pragma once

#include "features/classification/presentation/forms/classification_form.h"
#include "features/classification/presentation/view_models/classification_view_model.h"
#include "qo_widgets/widgets/crud_table/t_crud_screen.h"

#include <memory>

class ClassificationController;

// The "Activity Type" page: active and archived activity types, created, edited,
// archived, restored and deleted in place.
class ClassificationScreen : public TCrudScreen<ClassificationViewModel, ClassificationForm>
{
    Q_OBJECT
public:
    explicit ClassificationScreen(std::shared_ptr<ClassificationController> controller, QWidget *parent = nullptr);
    // Defined with the page: inline, it would make the record table again wherever a page is destroyed.
    ~ClassificationScreen() override;

    const std::shared_ptr<ClassificationController> &controller() const { return m_controller; }

private:
    std::shared_ptr<ClassificationController> m_controller;
};
