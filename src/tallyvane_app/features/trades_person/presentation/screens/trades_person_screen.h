#pragma once

#include "features/trades_person/presentation/forms/trades_person_form.h"
#include "features/trades_person/presentation/view_models/trades_person_view_model.h"
#include "qo_widgets/widgets/crud_table/t_crud_screen.h"

#include <memory>

class TradesPersonController;

// The "Trade Persons" page: each trades person with its user's names, number, work
// centre and activity type, active and archived.
class TradesPersonScreen : public TCrudScreen<TradesPersonViewModel, TradesPersonForm>
{
    Q_OBJECT
public:
    explicit TradesPersonScreen(std::shared_ptr<TradesPersonController> controller, QWidget *parent = nullptr);
    // Defined with the page: inline, it would make the record table again wherever a page is destroyed.
    ~TradesPersonScreen() override;

    const std::shared_ptr<TradesPersonController> &controller() const { return m_controller; }

private:
    std::shared_ptr<TradesPersonController> m_controller;
};
