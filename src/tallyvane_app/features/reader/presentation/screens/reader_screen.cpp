/*
 * Sets up the reader page by describing it in a Shape (columns, row key and form factories) and
 * handing that with the controller to build(). A missing name or MAC address shows as an empty
 * cell.
 */
#include "features/reader/presentation/screens/reader_screen.h"

#include "features/reader/presentation/controllers/reader_controller.h"

ReaderScreen::ReaderScreen(std::shared_ptr<ReaderController> controller, QWidget *parent)
    : TCrudScreen(parent), m_controller(std::move(controller))
{
    using Row = ReaderViewModel;
    Shape shape;
    shape.headers = {
        column(QStringLiteral("Number"), [](const Row &r) { return r.number; }),
        column(QStringLiteral("Name"), [](const Row &r) { return r.name.value_or(QString()); }),
        column(QStringLiteral("MAC Address"), [](const Row &r) { return r.macAddress.value_or(QString()); })};
    // Rows are identified by readerId, not by the number shown.
    shape.key = [](const Row &r) { return r.readerId; };
    shape.createForm = [] { return std::make_unique<ReaderForm>(); };
    shape.editForm = [](const Row &r) { return std::make_unique<ReaderForm>(true, r); };
    // The member is passed, not the parameter, which was moved from above and is now null.
    build(m_controller, std::move(shape));
}

ReaderScreen::~ReaderScreen() = default;
