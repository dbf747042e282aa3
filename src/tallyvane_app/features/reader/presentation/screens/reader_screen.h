#pragma once

#include "features/reader/presentation/forms/reader_form.h"
#include "features/reader/presentation/view_models/reader_view_model.h"
#include "qo_widgets/widgets/crud_table/t_crud_screen.h"

#include <memory>

class ReaderController;

// The "Reader" page: the workshop's scanning devices, active and archived.
class ReaderScreen : public TCrudScreen<ReaderViewModel, ReaderForm>
{
    Q_OBJECT
public:
    explicit ReaderScreen(std::shared_ptr<ReaderController> controller, QWidget *parent = nullptr);
    // Defined with the page: inline, it would make the record table again wherever a page is destroyed.
    ~ReaderScreen() override;

    const std::shared_ptr<ReaderController> &controller() const { return m_controller; }

private:
    std::shared_ptr<ReaderController> m_controller;
};
