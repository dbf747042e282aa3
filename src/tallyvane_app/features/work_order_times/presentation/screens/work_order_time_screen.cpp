/*
 * Builds the page: one list controller for active and one for archived rows, both loading through
 * the shared WorkOrderTimeController, and a table that shows them. The row actions archive,
 * restore and delete all run through runAction, which differs only in the controller method it is
 * given. The table holds plain pointers to the lists, so the lists are made before it and torn
 * down after it.
 */
#include "features/work_order_times/presentation/screens/work_order_time_screen.h"

#include "features/work_order_times/presentation/controllers/work_order_time_controller.h"
#include "features/work_order_times/presentation/forms/work_order_time_form.h"
#include "injection_container.h"
#include "qo_widgets/widgets/crud_table/t_crud_table.h"

#include <QPointer>
#include <QVBoxLayout>

namespace {
using Row = WorkOrderTimeViewModel;
using Header = TTableHeader<Row, QString>;
using Action = QCoro::Task<bool> (WorkOrderTimeController::*)(QString, ViewContext);

// The getter is copied into the lambda, so the header stays usable after this call returns.
Header column(const QString &title, std::function<QString(const Row &)> text)
{
    Header h;
    h.title = title;
    h.value = [text](const Row &row) { return QVariant(text(row)); };
    return h;
}

// A row action by the row's id: an empty id is never sent, and an answer that comes
// after the screen went changes nothing.
QCoro::Task<bool> runAction(std::shared_ptr<WorkOrderTimeController> controller, Action action,
                            QPointer<QWidget> screen, Row row)
{
    // A missing id becomes an empty string, so the one check below covers both cases.
    const QString id = row.timeId.value_or(QString());
    if (id.isEmpty())
        co_return false;
    // The controller, screen pointer and row are by-value parameters and live in the coroutine's
    // frame, so they stay valid across this wait even if the table has dropped the row.
    const bool done = co_await ((*controller).*action)(id, ViewContext(screen.data()));
    // The QPointer turns null once the widget is destroyed: an archive that succeeded (done is
    // true) after the page was closed still gives false.
    co_return done &&screen;
}
} // namespace

WorkOrderTimeScreen::WorkOrderTimeScreen(QWidget *parent)
    : QWidget(parent), m_controller(sl().get<WorkOrderTimeController>())
{
    // The lambdas below capture this shared pointer instead of the screen, so a load or action
    // still holding one keeps the controller alive.
    const auto controller = m_controller;
    const ViewContext ctx(this);
    // Rows without a timeId all share the empty key.
    const auto key = [](const Row &row) { return row.timeId.value_or(QString()); };
    m_listController = std::make_unique<ListController>(
        key, [controller, ctx](TLoadOptions options) { return controller->loadMore(options, ctx); });
    m_archiveController = std::make_unique<ListController>(
        key, [controller, ctx](TLoadOptions options) { return controller->loadMoreArchived(options, ctx); });

    Table::Config config;
    config.headers = {
        column(QStringLiteral("Work Order"), [](const Row &r) { return r.workOrderNumber; }),
        column(QStringLiteral("Work Center"), [](const Row &r) { return r.workCenterName; }),
        column(QStringLiteral("Username"), [](const Row &r) { return r.userName; }),
        column(QStringLiteral("Classification"),
               [](const Row &r) { return r.classificationDescription.value_or(QString()); }),
        column(QStringLiteral("Start Time"), [](const Row &r) { return r.formattedStart(); }),
        column(QStringLiteral("End Time"), [](const Row &r) { return r.formattedEnd(); }),
        column(QStringLiteral("Hours"), [](const Row &r) { return r.formattedHours(); }),
    };
    // Borrowed pointers: this screen keeps ownership of both lists.
    config.controller = m_listController.get();
    config.archiveController = m_archiveController.get();
    // A weak pointer, so the callbacks can notice that the screen is gone instead of using a
    // dangling one.
    QPointer<QWidget> self(this);
    config.onArchive = [controller, self](const Row &row) {
        return runAction(controller, &WorkOrderTimeController::archive, self, row);
    };
    config.onRestore = [controller, self](const Row &row) {
        return runAction(controller, &WorkOrderTimeController::unarchive, self, row);
    };
    config.onDelete = [controller, self](const Row &row) {
        return runAction(controller, &WorkOrderTimeController::remove, self, row);
    };

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_table = new Table(std::move(config), this);
    layout->addWidget(m_table);
}

// Left to Qt, the child table would be deleted in the QWidget destructor, which runs after the
// members of this class, the lists among them, are destroyed. The explicit delete puts the table
// first; the lists are then disposed while they still exist.
WorkOrderTimeScreen::~WorkOrderTimeScreen()
{
    delete m_table; // the tables go before the lists they show
    m_table = nullptr;
    m_listController->dispose();
    m_archiveController->dispose();
}
