#include "features/processing/presentation/screens/processing_screen.h"

#include "features/processing/presentation/widgets/processing_filter_row.h"
#include "injection_container.h"
#include "qo_widgets/helpers/appearance/t_theme_host.h"
#include "qo_widgets/widgets/alert/t_alert_service.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/list/t_list_controller_base.h"
#include "qo_widgets/widgets/toast/t_toast_area.h"
#include "qo_widgets/widgets/toast/t_toast_service.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

namespace {
// The filter selects' loaders over the record features, as the application bound them.
ProcessingFilterRow::Loaders filterLoaders(ViewContext context)
{
    const auto sources = sl().get<ProcessingFilterSources>();
    return {sources->workCentres(context), sources->workOrders(context), sources->tradesPersons(context)};
}
} // namespace

ProcessingScreen::Action ProcessingScreen::sendAction(std::function<void()> send)
{
    return {.objectName = QStringLiteral("sendButton"),
            .text = QStringLiteral("Send"),
            .icon = QStringLiteral("send"),
            .type = TButtonType::solid,
            .run = std::move(send)};
}

ProcessingScreen::ProcessingScreen(DatDownloadType exportType, QWidget *parent)
    : QWidget(parent), m_exportType(exportType)
{
    // Only the action buttons follow the busy state: they take it in place, where building
    // the table anew (its header, filters and every shown row) held the thread at the end
    // of each send and Update Totals.
    connect(&m_busy, &BusyGate::busyChanged, this, [this] { updateActionButtons(); });
    // The table holds a copy of the theme: a switch hands it the new one, which the rows
    // shown take in place.
    connect(&TThemeHost::instance(), &TThemeHost::changed, this, [this] { restyle(); });
}

TTableTheme ProcessingScreen::tableTheme()
{
    TTableTheme theme = ViewContextX::theme(this).tableTheme;
    theme.dense = true;
    QPointer<ProcessingScreen> self(this);
    theme.listTheme.headerBuilder = [self](QWidget *parent) -> QWidget * {
        return self ? self->buildHeader(parent) : nullptr;
    };
    return theme;
}

void ProcessingScreen::setLists(TListControllerBase *active, TListControllerBase *sent)
{
    m_active = active;
    m_sent = sent;
    if (active)
        connect(active, &TListControllerBase::stateChanged, this, [this] {
            if (m_filterChoicesWanted || !m_active || !m_active->hasRequestedPage() || m_active->isFetching())
                return;
            m_filterChoicesWanted = true;
            // After the rows it answered are shown.
            QTimer::singleShot(0, this, [this] { loadFilterChoices(); });
        });
}

void ProcessingScreen::loadFilterChoices()
{
    m_filterChoicesWanted = true;
    if (m_filterRow)
        m_filterRow->loadChoices();
}

QWidget *ProcessingScreen::buildHeader(QWidget *parent)
{
    auto *column = new QWidget(parent);
    // The actions and filters head the page: toasts stay off them.
    TToastArea::keepClearOfControls(column);
    auto *box = new QVBoxLayout(column);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(8);
    if (m_currentTab == 0)
        box->addWidget(buildActionRow(column));
    // One filter row for the whole visit, moved into each new header: a new row would
    // load its three lists again on every rebuild of the table and close an open select.
    if (!m_filterRow) {
        QPointer<ProcessingScreen> self(this);
        m_filterRow = new ProcessingFilterRow(
            &m_filters, filterLoaders(context()),
            [self] {
                if (self)
                    self->onFilterChanged();
            },
            column);
        if (m_filterChoicesWanted)
            m_filterRow->loadChoices();
    }
    box->addWidget(m_filterRow);
    m_filterRow->show();
    auto *progress = new QLabel(m_progressText, column);
    progress->setObjectName(QStringLiteral("progressLabel"));
    progress->setTextFormat(Qt::PlainText);
    progress->setVisible(!m_progressText.isEmpty());
    box->addWidget(progress);
    m_progressLabel = progress;
    return column;
}

QWidget *ProcessingScreen::buildActionRow(QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *box = new QHBoxLayout(row);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(8);
    m_actionButtons.clear();
    for (const Action &action : actions()) {
        TButton::Config c;
        c.type = action.type;
        c.icon = action.icon;
        c.text = action.text;
        auto *button = new TButton(c, row);
        button->setObjectName(action.objectName);
        box->addWidget(button);
        m_actionButtons.append({button, action.run});
    }
    updateActionButtons();
    box->addStretch(1);
    return row;
}

void ProcessingScreen::updateActionButtons()
{
    const bool busy = m_busy.isBusy();
    for (const auto &[button, run] : std::as_const(m_actionButtons)) {
        if (!button)
            continue;
        TButton::Config c = button->config();
        // No handler while a send or an update runs: the buttons show disabled.
        c.onTap = busy ? std::function<void()>() : run;
        button->setConfig(c);
    }
}

void ProcessingScreen::onFilterChanged()
{
    applyFilters();
    clearShownRows();
    refreshTables();
}

void ProcessingScreen::setProgressText(const QString &text)
{
    if (text == m_progressText)
        return;
    m_progressText = text;
    if (!text.isEmpty() && !m_filterChoicesWanted)
        loadFilterChoices();
    if (m_progressLabel) {
        m_progressLabel->setText(text);
        m_progressLabel->setVisible(!text.isEmpty());
    }
    emit progressChanged(text);
}

void ProcessingScreen::refreshTables(bool afterTick)
{
    resetEditedHighlights();
    // After the current handler, whose state changes must be complete first.
    QPointer<ProcessingScreen> self(this);
    QTimer::singleShot(0, this, [self, afterTick] {
        if (!self)
            return;
        if (self->m_active)
            self->m_active->handleRefresh();
        // After a tick a Sent list nobody has shown yet is not fetched for nobody: every
        // page of it on every tick, and its tab fetches it anyway when first shown.
        if (self->m_sent && (!afterTick || self->m_sent->hasRequestedPage()))
            self->m_sent->handleRefresh();
        emit self->tablesRefreshed();
    });
}

void ProcessingScreen::sendToggled(bool ok, const QString &workOrderNumber, bool sent)
{
    if (!ok) {
        rebuild(); // the box goes back to what the list holds
        return;
    }
    // The controller patched its lists with the new mark: shown again, not fetched.
    reuseListsForRedisplay();
    refreshTables(true);
    if (sent)
        TToastService::success(
            context(), QStringLiteral("Work order ") + workOrderNumber + QStringLiteral(" added to send queue."),
            QStringLiteral("Marked to send"));
    else
        TToastService::success(context(),
                               QStringLiteral("Work order ") + workOrderNumber
                                   + QStringLiteral(" removed from send queue."),
                               QStringLiteral("Send cleared"));
}

void ProcessingScreen::nothingToSend(const QString &message)
{
    TToastService::error(context(), message, QStringLiteral("Nothing to send"));
}

QCoro::Task<std::optional<bool>> ProcessingScreen::askAboutEditedRecords(int count, QString path,
                                                                         ViewContext context)
{
    auto answer = std::make_shared<std::optional<bool>>();
    const QString text = QStringLiteral("%1 record(s) of the last send were edited after their lines were written "
                                        "to %2. Finish them as they were written, or leave them out? Left out, "
                                        "they stay unsent and go out with their new values in a later send.")
                             .arg(count)
                             .arg(path);
    co_await TAlertService::show(context,
                                 AlertButton{QStringLiteral("Finish as written"), [answer] { *answer = true; }},
                                 text, QStringLiteral("Records edited since"),
                                 AlertButton{QStringLiteral("Leave them out"), [answer] { *answer = false; }});
    QWidget *window = context.target();
    // Resumed when the alert goes, however it was closed.
    if (QPointer<TAlert> alert = window ? TAlertService::shownAlert(window) : nullptr)
        co_await qCoro(alert.data(), &QObject::destroyed);
    co_return *answer;
}

QCoro::Task<> ProcessingScreen::confirmSend(ProcessingSendDialog::Batch batch)
{
    QPointer<ProcessingScreen> self(this);
    batch.type = m_exportType;
    const bool sent = co_await ProcessingSendDialog::show(context(), std::move(batch));
    if (sent && self)
        self->refreshTables();
}
