/*
 * Describes the activity-type table to the shared CRUD screen: its columns, row key and two forms,
 * all as functions over a view model.
 */
#include "features/classification/presentation/screens/classification_screen.h"

#include "features/classification/presentation/controllers/classification_controller.h"

ClassificationScreen::ClassificationScreen(std::shared_ptr<ClassificationController> controller, QWidget *parent)
    : TCrudScreen(parent), m_controller(std::move(controller))
{
    using Row = ClassificationViewModel;
    Shape shape;
    shape.headers = {
        column(QStringLiteral("Description"), [](const Row &r) { return r.description.value_or(QString()); }),
        column(QStringLiteral("Code"), [](const Row &r) { return r.code; })};
    // The key is the id, the same field that view model equality and hashing use.
    shape.key = [](const Row &r) { return r.id; };
    shape.createForm = [] { return std::make_unique<ClassificationForm>(); };
    shape.editForm = [](const Row &r) { return std::make_unique<ClassificationForm>(true, r); };
    // The shape is moved away here, so it has to be complete before this call.
    build(m_controller, std::move(shape));
}

ClassificationScreen::~ClassificationScreen() = default;
