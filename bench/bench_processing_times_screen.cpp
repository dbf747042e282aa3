// The processing-times table from the last page's reply to its first page painted (the
// whole list prepared, page 1 cut, its rows built and painted), for 5,000, 50,000 and
// 500,000 records, beside the same table given page 1 ready made and a plain QTableView given
// the same rows ready made. "ui_hold_ms" is the longest stretch the UI thread went
// without handling events in any iteration, "ui_hold_cpu_ms" the CPU time it spent in it,
// "ui_hold_cpu_median_ms" the median over the iterations of each one's longest turn: one
// turn the host took the core from (the thread's clock then jumps by tens of milliseconds
// at once) sets the first, not the second.
// Each reply changes what every shown row reads, so each first page is built anew. The
// iterations start once the first fill's entrance has played out; "first_fill_hold_cpu_ms"
// is the longest turn from that fill's last reply to the entrance's end.
#include "features/processing/presentation/widgets/processing_row_colors.h"
#include "features/work_order_temp_times/domain/repositories/work_order_temp_time_repository.h"
#include "features/work_order_temp_times/domain/use_cases/bulk_update_use_case.h"
#include "features/work_order_temp_times/domain/use_cases/get_converted_temp_times_use_case.h"
#include "features/work_order_temp_times/domain/use_cases/get_work_order_temp_times_use_case.h"
#include "features/work_order_temp_times/domain/use_cases/update_work_order_temp_time_use_case.h"
#include "features/work_order_temp_times/presentation/controllers/work_order_temp_time_controller.h"
#include "features/work_order_temp_times/presentation/forms/temp_time_form.h"
#include "features/work_order_temp_times/presentation/view_models/temp_time_columns.h"
#include "features/work_order_temp_times/presentation/view_models/temp_time_row_tint.h"
#include "features/work_order_times/domain/use_cases/bulk_create_work_order_time_use_case.h"
#include "features/work_order_times/domain/use_cases/create_work_order_time_use_case.h"
#include "process_meters.h"
#include "qo_widgets/configs/theme/t_palettes.h"
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/widgets/checkbox/t_checkbox.h"
#include "qo_widgets/widgets/crud_table/t_crud_table.h"
#include "qt_benchmark_main.h"
#include "support/test_fixtures.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableView>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <qcoro/qcorotimer.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {
using Row = WorkOrderTempTimeViewModel;
using Entity = WorkOrderTempTimeEntity;
using Header = TTableHeader<Row, QString>;
using Item = TListItem<Row, QString>;
using ListController = TListController<Row, QString>;
using Table = TCrudTable<Row, QString, TempTimeForm>;

// 200 persons over 30 days, a third of the records under 8 hours, a few left open.
Entity record(int i)
{
    const QDateTime start =
        QDateTime(QDate(2024, 3, 1), QTime(6, 0), Qt::UTC).addDays(i % 30).addSecs((i % 7) * 3600);
    const int minutes = (i % 3 == 0) ? 420 : 540;
    Entity e;
    e.tempTimeId = QStringLiteral("t%1").arg(i);
    e.person = TempTimePerson{.userId = QStringLiteral("u%1").arg(i % 200),
                              .userName = QStringLiteral("Trades Person %1").arg(i % 200),
                              .userNumber = QString::number(1000 + i % 200)};
    e.operationNumber = QString::number(10 + i % 90);
    e.workOrderNumber = QString::number(50000 + i);
    e.operatorNumber = QStringLiteral("7");
    e.activity = TempTimeActivity{.classificationId = QStringLiteral("cls"),
                                  .classificationCode = QStringLiteral("ASM")};
    e.workCentre = TempTimeWorkCentre{.workCenterId = QStringLiteral("wc"),
                                      .workCentreCode = QStringLiteral("WC1"),
                                      .workCenterName = QStringLiteral("Hall")};
    e.startTime = start.toString(Qt::ISODateWithMs);
    if (i % 50 != 0)
        e.endTime = start.addSecs(minutes * 60).toString(Qt::ISODateWithMs);
    e.hours = minutes / 60.0;
    return e;
}

// The service's pages of 100, held ready; each is handed over after one turn of the
// event loop, as a reply would be, and the last hand-over starts the clock.
class HeldPages : public WorkOrderTempTimeRepository
{
public:
    explicit HeldPages(int count)
    {
        for (int first = 0; first < count; first += 100) {
            QList<Entity> page;
            for (int i = first; i < std::min(count, first + 100); ++i)
                page.append(record(i));
            m_pages.append(page);
        }
    }

    QElapsedTimer lastReply;
    // Changes the OP of the first page's records (the rows shown), so each reply shows new rows.
    int generation = 0;

    QCoro::Task<PaginatedResult<Entity>> getWorkOrderTempTimes(WorkOrderTempTimeSearchRequest request,
                                                               ViewContext) override
    {
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        PaginatedResult<Entity> page;
        page.pageNumber = request.pageNumber;
        page.totalPages = int(m_pages.size());
        page.items = m_pages.value(request.pageNumber - 1);
        if (request.pageNumber == 1) {
            const QString op = QString::number(7 + generation % 2);
            for (Entity &e : page.items)
                e.operatorNumber = op;
        }
        page.hasNextPage = request.pageNumber < m_pages.size();
        if (!page.hasNextPage)
            lastReply.start();
        co_return page;
    }
    QCoro::Task<PaginatedResult<Entity>> getConvertedTempTimes(WorkOrderTempTimeSearchRequest,
                                                               ViewContext) override
    {
        co_return PaginatedResult<Entity>{};
    }
    QCoro::Task<std::optional<Entity>> update(QString, UpdateWorkOrderTempTimeRequestModel, ViewContext) override
    {
        throw std::logic_error("not measured");
    }
    QCoro::Task<bool> bulkUpdate(QStringList, ViewContext) override { throw std::logic_error("not measured"); }
    QCoro::Task<PaginatedResult<RawTimeEntity>> getRawTimes(SearchRequest, ViewContext) override
    {
        throw std::logic_error("not measured");
    }
    QCoro::Task<> deleteRawTime(QString, ViewContext) override { throw std::logic_error("not measured"); }

private:
    QList<QList<Entity>> m_pages;
};

// The longest time between two turns of the event loop while it runs: on the clock
// ("ui_hold_ms"), and in the UI thread's own CPU time ("ui_hold_cpu_ms"), which other
// threads and processes taking the core do not lengthen.
class LoopProbe
{
public:
    LoopProbe()
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const double cpuMs = threadCpuMs();
            if (m_last.isValid()) {
                m_longestMs = std::max(m_longestMs, m_last.nsecsElapsed() / 1e6);
                m_longestCpuMs = std::max(m_longestCpuMs, cpuMs - m_lastCpuMs);
            }
            m_last.start();
            m_lastCpuMs = cpuMs;
        });
        m_timer.start();
    }
    double longestMs() const { return m_longestMs; }
    double longestCpuMs() const { return m_longestCpuMs; }

private:
    static double threadCpuMs() { return ProcessMeters::threadCpuMs(); }

    QTimer m_timer;
    QElapsedTimer m_last;
    double m_lastCpuMs = 0;
    double m_longestMs = 0;
    double m_longestCpuMs = 0;
};

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The processing-times table as its page configures it: the Send ticks, the text
// columns, the Edit action and the row colours over the controller's Active list.
Table::Config tableConfig(ListController *active, ListController *sent)
{
    Header send;
    send.title = QStringLiteral("Send");
    send.minWidth = 48;
    send.maxWidth = 48;
    send.alignment = Qt::AlignCenter;
    send.value = [](const Row &row) { return QVariant(row.sent); };
    send.builder = [](const Item &item, int, QWidget *parent) -> QWidget * {
        auto *cell = new QWidget(parent);
        auto *box = new QHBoxLayout(cell);
        box->setContentsMargins(0, 0, 0, 0);
        TCheckbox::Config c;
        c.value = item.data().sent;
        c.size = TInputSize::sm;
        box->addWidget(new TCheckbox(c, cell), 0, Qt::AlignCenter);
        return cell;
    };
    QList<Header> headers{send};
    for (const TempTimeColumns::Column &column : TempTimeColumns::shared()) {
        Header h;
        h.title = column.title;
        const auto text = column.text;
        h.value = [text](const Row &row) { return QVariant(text(row)); };
        if (column.minWidth > 0)
            h.minWidth = column.minWidth;
        headers.append(h);
    }
    Table::Config config;
    config.headers = headers;
    config.controller = active;
    config.config.tabs = QList<TTab>{{0, QStringLiteral("Active")}, {2, QStringLiteral("Sent")}};
    config.config.contents = {{headers, sent}};
    config.config.customActions = {{.label = QStringLiteral("Edit"),
                                    .icon = QStringLiteral("edit"),
                                    .color = TPalettes::info(),
                                    .onPressed = [](const Row &) -> QCoro::Task<> { co_return; }}};
    config.config.actionButtonWidth = 50;
    TTableTheme theme = ViewContextX::theme().tableTheme;
    theme.dense = true;
    config.theme = theme;
    config.rowColor = [](const Item &item, int) {
        return ProcessingRowColors::of(TempTimeRowTint::of(item.data(), std::nullopt), false);
    };
    return config;
}

void BM_ProcessingTableFirstPage(benchmark::State &state)
{
    const int count = int(state.range(0));
    auto pages = std::make_shared<HeldPages>(count);
    auto controller = std::make_shared<WorkOrderTempTimeController>(
        std::make_shared<GetWorkOrderTempTimesUseCase>(pages),
        std::make_shared<UpdateWorkOrderTempTimeUseCase>(pages),
        std::make_shared<GetConvertedTempTimesUseCase>(pages),
        std::make_shared<BulkCreateWorkOrderTimeUseCase>(nullptr),
        std::make_shared<CreateWorkOrderTimeUseCase>(nullptr), std::make_shared<BulkUpdateUseCase>(pages));
    controller->setDefaultEndTime(QDateTime(QDate(2024, 4, 1), QTime(12, 0)));
    const auto key = [](const Row &row) { return row.tempTimeId; };
    ListController active(
        key, [controller](TLoadOptions options) { return controller->loadMore(options, {}); },
        TListControllerOptions<Row>{.itemsPerPage = 10});
    ListController sent(
        key, [controller](TLoadOptions options) { return controller->loadConverted(options, {}); },
        TListControllerOptions<Row>{.itemsPerPage = 10});
    Table table(tableConfig(&active, &sent));
    table.resize(1280, 800);
    table.show();
    const auto shown = [&] {
        return pages->lastReply.isValid() && !active.isFetching() && active.state().displayItems.size() == 10;
    };
    while (!pages->lastReply.isValid())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    double firstFillCpuMs = 0;
    {
        LoopProbe probe;
        while (!shown())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        auto *list = table.findChild<TListBase *>();
        while (list->animationValue() < 1)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        settle();
        firstFillCpuMs = probe.longestCpuMs();
    }

    double holdMs = 0;
    std::vector<double> holdsCpuMs;
    for (auto _ : state) {
        pages->lastReply.invalidate();
        ++pages->generation;
        LoopProbe probe;
        active.handleRefresh();
        while (!shown())
            QCoreApplication::processEvents();
        settle();
        state.SetIterationTime(double(pages->lastReply.nsecsElapsed()) / 1e9);
        holdMs = std::max(holdMs, probe.longestMs());
        holdsCpuMs.push_back(probe.longestCpuMs());
    }
    state.counters["ui_hold_ms"] = holdMs;
    if (!holdsCpuMs.empty()) {
        std::sort(holdsCpuMs.begin(), holdsCpuMs.end());
        state.counters["ui_hold_cpu_ms"] = holdsCpuMs.back();
        state.counters["ui_hold_cpu_median_ms"] = holdsCpuMs[holdsCpuMs.size() / 2];
    }
    state.counters["first_fill_hold_cpu_ms"] = firstFillCpuMs;
    active.dispose();
    sent.dispose();
}
BENCHMARK(BM_ProcessingTableFirstPage)
    ->Arg(5'000)
    ->Arg(50'000)
    ->Arg(500'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The table's share alone: page 1 answered ready made, nothing prepared.
void BM_ProcessingTableReadyPage(benchmark::State &state)
{
    const int count = int(state.range(0));
    QList<Row> rows;
    for (int i = 0; i < 10; ++i)
        rows.append(Row::fromEntity(record(i)));
    const auto key = [](const Row &row) { return row.tempTimeId; };
    const auto ready = [rows, count](TLoadOptions) -> QCoro::Task<TLoadResult<Row>> {
        co_return TLoadResult<Row>{.items = rows, .totalItems = count, .hasNextPage = true};
    };
    ListController active(key, ready, TListControllerOptions<Row>{.itemsPerPage = 10});
    ListController sent(key, ready, TListControllerOptions<Row>{.itemsPerPage = 10});
    Table table(tableConfig(&active, &sent));
    table.resize(1280, 800);
    table.show();
    const auto shown = [&] { return !active.isFetching() && active.state().displayItems.size() == 10; };
    while (!shown())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    settle();
    double holdMs = 0;
    double holdCpuMs = 0;
    for (auto _ : state) {
        LoopProbe probe;
        QElapsedTimer clock;
        clock.start();
        active.handleRefresh();
        while (!shown())
            QCoreApplication::processEvents();
        settle();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        holdMs = std::max(holdMs, probe.longestMs());
        holdCpuMs = std::max(holdCpuMs, probe.longestCpuMs());
    }
    state.counters["ui_hold_ms"] = holdMs;
    state.counters["ui_hold_cpu_ms"] = holdCpuMs;
    active.dispose();
    sent.dispose();
}
BENCHMARK(BM_ProcessingTableReadyPage)
    ->Arg(5'000)
    ->Arg(50'000)
    ->Arg(500'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The same rows, ready, behind a bare model: the reset and the first paint.
class RowsModel : public QAbstractTableModel
{
public:
    void setRows(QList<Row> rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_columns.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        return m_columns.at(index.column()).text(m_rows.at(index.row()));
    }

private:
    QList<Row> m_rows;
    QList<TempTimeColumns::Column> m_columns = TempTimeColumns::shared();
};

void BM_PlainTableViewFirstPage(benchmark::State &state)
{
    const int count = int(state.range(0));
    QList<Row> rows;
    for (int i = 0; i < count; ++i)
        rows.append(Row::fromEntity(record(i)));
    RowsModel model;
    QTableView view;
    view.setModel(&model);
    view.verticalHeader()->setDefaultSectionSize(44);
    view.resize(1280, 800);
    view.show();
    settle();
    double holdMs = 0;
    double holdCpuMs = 0;
    for (auto _ : state) {
        LoopProbe probe;
        QElapsedTimer clock;
        clock.start();
        model.setRows(rows);
        settle();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        holdMs = std::max(holdMs, probe.longestMs());
        holdCpuMs = std::max(holdCpuMs, probe.longestCpuMs());
        model.setRows({});
        settle();
    }
    state.counters["ui_hold_ms"] = holdMs;
    state.counters["ui_hold_cpu_ms"] = holdCpuMs;
}
BENCHMARK(BM_PlainTableViewFirstPage)
    ->Arg(5'000)
    ->Arg(50'000)
    ->Arg(500'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv, "Europe/Berlin");
}
