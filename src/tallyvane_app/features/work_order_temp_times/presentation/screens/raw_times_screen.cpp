/*
 * Lists raw time scans in a table that loads them through the controller, and deletes single ones
 * after a confirmation. The Delete action goes to confirmDelete(), which turns away a row without
 * a record id and otherwise opens an alert; the alert's button starts deleteRow(), which deletes
 * through the controller, takes the row off the list and then reloads it. The table works on
 * m_listController, so the list must outlive it. The steps of the delete path hold the screen by
 * QPointer, since it may be closed in between.
 */
#include "features/work_order_temp_times/presentation/screens/raw_times_screen.h"

#include "features/work_order_temp_times/presentation/controllers/raw_time_controller.h"
#include "features/work_order_temp_times/presentation/forms/raw_time_form.h"
#include "injection_container.h"
#include "qo_widgets/configs/theme/t_palettes.h"
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/widgets/alert/t_alert_service.h"
#include "qo_widgets/widgets/crud_table/t_crud_table.h"
#include "qo_widgets/widgets/toast/t_toast_service.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {
using Row = RawTimeViewModel;
using Header = TTableHeader<Row, QString>;

Header column(const QString &title, std::function<QString(const Row &)> text)
{
    Header h;
    h.title = title;
    // The getter is copied into the lambda because the header is used long after this call has
    // returned.
    h.value = [text](const Row &row) { return QVariant(text(row)); };
    return h;
}

QLabel *detailRow(const QString &label, const std::optional<QString> &value, QWidget *parent)
{
    // A missing value and an empty one both show as a dash, so no label stands without a value.
    const QString shown = value && !value->isEmpty() ? *value : QStringLiteral("—");
    auto *line = new QLabel(parent);
    line->setTextFormat(Qt::RichText);
    // Both texts are escaped because the label reads rich text: a name with "<" in it would
    // otherwise be taken for a tag. The two-argument arg() replaces both places in one pass, so a
    // "%2" inside the label text is not replaced again.
    line->setText(QStringLiteral("<span style=\"font-weight:600\">%1: </span>%2")
                      .arg(label.toHtmlEscaped(), shown.toHtmlEscaped()));
    // 13 logical pixels like the program's other texts, not 13 points.
    line->setFont(ViewContextX::font(parent, 13, QFont::Normal));
    return line;
}
} // namespace

RawTimesScreen::RawTimesScreen(QWidget *parent)
    : QWidget(parent), m_rawTimeController(sl().get<RawTimeController>())
{
    const auto controller = m_rawTimeController;
    const ViewContext ctx(this);
    // No page size: the list takes one from its height.
    m_listController = std::make_unique<ListController>(
        [](const Row &row) { return row.id(); },
        [controller, ctx](TLoadOptions options) { return controller->loadMore(options, ctx); });

    QPointer<RawTimesScreen> self(this);
    Table::Config config;
    config.headers = {
        column(QStringLiteral("Reader"), [](const Row &r) { return r.readerNumber.value_or(QString()); }),
        column(QStringLiteral("Tradesperson"), [](const Row &r) { return r.name; }),
        column(QStringLiteral("Work Order"), [](const Row &r) { return r.workOrderNumber.value_or(QString()); }),
        column(QStringLiteral("Op."), [](const Row &r) { return r.operatorNumber; }),
        column(QStringLiteral("Time"), [](const Row &r) { return r.formattedTime(); }),
        column(QStringLiteral("Type"), [](const Row &r) { return r.type.value_or(QString()); }),
    };
    // The table gets a bare pointer; the screen keeps the ownership.
    config.controller = m_listController.get();
    config.config.archiveItemsPerPage = 0;
    config.config.customActions = {{.label = QStringLiteral("Delete"),
                                    .icon = QStringLiteral("delete_forever"),
                                    .color = TPalettes::danger(),
                                    .onPressed = [self](const Row &row) -> QCoro::Task<> {
                                        if (self)
                                            self->confirmDelete(row);
                                        // Nothing is awaited: the action is over once the alert
                                        // has been asked for, not when the row is deleted.
                                        co_return;
                                    }}};
    config.config.actionButtonWidth = 50;

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_table = new Table(std::move(config), this);
    layout->addWidget(m_table);
}

// As a child of the screen, the table would otherwise be deleted by the QWidget destructor, which
// runs after the members, m_listController among them, are gone.
RawTimesScreen::~RawTimesScreen()
{
    delete m_table; // the table goes before the list it shows
    m_table = nullptr;
    m_listController->dispose();
}

void RawTimesScreen::confirmDelete(const Row &row)
{
    const ViewContext ctx(this);
    // A composed key is no record id: nothing could be deleted by it.
    if (row.tempTimeId.isEmpty()) {
        TToastService::error(ctx, QStringLiteral("Cannot delete: missing record id."),
                             QStringLiteral("Delete failed"));
        return;
    }
    // The alert's button may be pressed after the screen is gone. The row is captured by copy, so
    // the one deleted is the one the alert described, even if the list has changed since.
    QPointer<RawTimesScreen> self(this);
    TAlertService::show(ctx,
                        AlertButton{QStringLiteral("Delete"),
                                    [self, row] {
                                        if (self)
                                            self->deleteRow(row);
                                    }},
                        deleteConfirmationContent(row), QStringLiteral("Delete raw time?"), std::nullopt,
                        TPalettes::danger(), QStringLiteral("delete_forever"));
}

// The row is taken by value so that it lives in the coroutine's frame; a reference could dangle
// once the caller returns at the first co_await.
QCoro::Task<> RawTimesScreen::deleteRow(Row row)
{
    QPointer<RawTimesScreen> self(this);
    const auto controller = m_rawTimeController;
    const bool deleted = co_await controller->deleteRawTime(row, ViewContext(this));
    // The screen may have been closed during the wait, so from here on it is reached only through
    // self. A failed deletion leaves the list untouched.
    if (!deleted || !self)
        co_return;
    try {
        self->m_listController->removeItem(row);
    } catch (const std::exception &) {
        // Already gone from the page; the reload below settles it.
    }
    // The reload starts from the event loop, after this coroutine has let go. With the screen as
    // context, the timer is dropped if the screen is destroyed first.
    QTimer::singleShot(0, self, [self] {
        if (self)
            self->m_listController->handleRefresh();
    });
}

QWidget *RawTimesScreen::deleteConfirmationContent(const Row &row)
{
    // Created without a parent and handed to the alert by confirmDelete(); the labels are its
    // children and go with it.
    auto *body = new QWidget;
    auto *box = new QVBoxLayout(body);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(6);
    box->addWidget(new QLabel(QStringLiteral("Are you sure you want to delete this raw time record?"), body));
    box->addSpacing(6);
    box->addWidget(detailRow(QStringLiteral("Reader"), row.readerNumber, body));
    box->addWidget(detailRow(QStringLiteral("Tradesperson"), row.name, body));
    box->addWidget(detailRow(QStringLiteral("Work Order"), row.workOrderNumber, body));
    box->addWidget(detailRow(QStringLiteral("Op."), row.operatorNumber, body));
    box->addWidget(detailRow(QStringLiteral("Time"), row.formattedTime(), body));
    box->addWidget(detailRow(QStringLiteral("Type"), row.type, body));
    return body;
}
