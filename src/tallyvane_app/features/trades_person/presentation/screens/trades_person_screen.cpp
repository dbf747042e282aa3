/*
 * Describes the trades-person table and its two dialogs in a Shape, then hands that and the
 * controller to the base screen's build, which must come last because it takes the finished Shape
 * by move.
 */
#include "features/trades_person/presentation/screens/trades_person_screen.h"

#include "features/trades_person/presentation/controllers/trades_person_controller.h"

TradesPersonScreen::TradesPersonScreen(std::shared_ptr<TradesPersonController> controller, QWidget *parent)
    : TCrudScreen(parent), m_controller(std::move(controller))
{
    using Row = TradesPersonViewModel;
    const ViewContext context(this);
    Shape shape;
    // The two trailing blanks are the captions as users know them.
    shape.headers = {column(QStringLiteral("First Name"), [](const Row &r) { return r.firstName; }),
                     column(QStringLiteral("Surname"), [](const Row &r) { return r.lastName; }),
                     column(QStringLiteral("Number"), [](const Row &r) { return r.number; }),
                     column(QStringLiteral("Work Centre "),
                            [](const Row &r) { return r.workCentreDescription.value_or(QString()); }),
                     column(QStringLiteral("Classification "),
                            [](const Row &r) { return r.classificationDescription.value_or(QString()); })};
    // Rows are identified by their record id, as names and numbers may repeat.
    shape.key = [](const Row &r) { return r.id; };
    // Both factories capture their own copy of the context; only the edit one passes a row, which
    // also switches the form to edit mode.
    shape.createForm = [context] { return std::make_unique<TradesPersonForm>(context); };
    shape.editForm = [context](const Row &r) { return std::make_unique<TradesPersonForm>(context, true, r); };
    // The controller is copied, not moved, since controller() still returns the member afterwards.
    build(m_controller, std::move(shape));
}

TradesPersonScreen::~TradesPersonScreen() = default;
