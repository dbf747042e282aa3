// Local search, showing a page and scrolling in the list view, beside the bare
// baselines they must stay close to; and the list view's memory by rows shown
// and rows held.
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/widgets/list/t_list.h"
#include "qo_widgets/widgets/list/t_list_view.h"

#include "qt_benchmark_main.h"
#include "support/manual_scheduler.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Measures a list controller and its view against bare counterparts: a plain string search and a
// QTableView. The records come from records(), and controller() wraps them as local items with a
// chosen page size, so the list benchmarks need no loader. Search runs on the controller alone,
// with a manual clock moved forward by hand; the view benchmarks put a List over a controller that
// outlives it and pump events through settle(). Results other than time are reported as counters.
struct Record
{
    int id = 0;
    QString name;
};

using Controller = TListController<Record, int>;
using List = TList<Record, int>;

// Ids start at 1 while the word is picked by the zero-based index, so i = 3 gives id 4 and "Work
// order 4 DELTA". The mixed case means a lower-case query finds some rows only if case is ignored.
QList<Record> records(int count)
{
    QList<Record> rows;
    rows.reserve(count);
    static const char *words[] = {"alpha", "Bravo", "charlie", "DELTA", "echo", "foxtrot"};
    for (int i = 0; i < count; ++i)
        rows.append({i + 1, QStringLiteral("Work order %1 %2").arg(i + 1).arg(QLatin1String(words[i % 6]))});
    return rows;
}

std::unique_ptr<Controller> controller(int count, int pageSize)
{
    return std::make_unique<Controller>(
        [](const Record &r) { return r.id; }, Controller::Loader{},
        TListControllerOptions<Record>{.items = records(count),
                                       .itemsPerPage = pageSize,
                                       .itemToString = [](const Record &r) { return r.name; }});
}

// Works on a copy of the current list theme, so clearing the animation builder affects only the
// lists built here.
TListTheme theme()
{
    TListTheme t = ViewContextX::theme().listTheme;
    t.animationBuilder = nullptr;
    return t;
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Both search benchmarks step through these in the same order, so neighbouring searches differ.
// "delta" hits every sixth record, 16,667 of 100,000; "9 e" spans the number and the word, as in
// "Work order 29 echo".
const char *queries[] = {"12", "delta", "9 e", "77"};

// The controller's search: filter 100,000 items and cut the first page.
void BM_LocalSearch(benchmark::State &state)
{
    ManualScheduler clock;
    auto list = controller(100'000, 10);
    // A first search outside the timed loop, so that one-off work is not counted. No record
    // contains "warm".
    list->handleSearchChange(QStringLiteral("warm"));
    clock.advance(750);
    size_t i = 0;
    for (auto _ : state) {
        list->handleSearchChange(QString::fromLatin1(queries[i++ % 4]));
        // The search waits on the manual clock, so moving it on runs the search within this
        // iteration without real waiting.
        clock.advance(750);
        benchmark::DoNotOptimize(list->state().totalItems);
    }
}
BENCHMARK(BM_LocalSearch)->Unit(benchmark::kMillisecond);

// The baseline: lower the query and match the same cached lower-case texts.
void BM_BareSearchLoop(benchmark::State &state)
{
    std::vector<QString> texts;
    for (const Record &r : records(100'000))
        texts.push_back(r.name.toLower());
    size_t i = 0;
    for (auto _ : state) {
        // Lowering the query is timed, while the texts were lowered once before the loop.
        const QString query = QString::fromLatin1(queries[i++ % 4]).toLower();
        std::vector<qsizetype> hits;
        for (qsizetype k = 0; k < qsizetype(texts.size()); ++k) {
            if (texts[size_t(k)].contains(query))
                hits.push_back(k);
        }
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_BareSearchLoop)->Unit(benchmark::kMillisecond);

// Build, show and paint a page of 100 rows.
void BM_ListShowPage(benchmark::State &state)
{
    auto source = controller(100, 100);
    for (auto _ : state) {
        // A new list per iteration, destroyed at its end, so teardown is timed too; the controller
        // and its records are reused.
        List list(source.get(), theme());
        list.resize(800, 600);
        list.show();
        settle();
        benchmark::DoNotOptimize(list.view()->builtRowCount());
    }
}
BENCHMARK(BM_ListShowPage)->Unit(benchmark::kMillisecond);

// The parent owns the model and the model owns its items. Callers declare the owner before the
// table, so the model outlives the view that shows it.
QStandardItemModel *tableModel(QObject *parent)
{
    auto *model = new QStandardItemModel(100, 1, parent);
    const QList<Record> rows = records(100);
    for (int r = 0; r < 100; ++r)
        model->setItem(r, 0, new QStandardItem(rows[r].name));
    return model;
}

void BM_TableViewShowPage(benchmark::State &state)
{
    QObject owner;
    QStandardItemModel *model = tableModel(&owner);
    for (auto _ : state) {
        QTableView table;
        table.setModel(model);
        table.horizontalHeader()->setStretchLastSection(true);
        table.verticalHeader()->setDefaultSectionSize(40);
        table.resize(800, 600);
        table.show();
        settle();
        benchmark::DoNotOptimize(table.rowAt(0));
    }
}
BENCHMARK(BM_TableViewShowPage)->Unit(benchmark::kMillisecond);

// One scroll step (40 down, or back up at the end) and its repaint.
void scrollStep(QScrollBar *bar, int &direction)
{
    // The direction is kept by the caller between steps. With a maximum of 100 the values run 40,
    // 80, then 120 would overshoot, so 40, 0, and up to 40 again.
    if (bar->value() + 40 * direction > bar->maximum() || bar->value() + 40 * direction < 0)
        direction = -direction;
    bar->setValue(bar->value() + 40 * direction);
    settle();
}

void BM_ListScrollStep(benchmark::State &state)
{
    auto source = controller(100, 100);
    List list(source.get(), theme());
    list.resize(800, 600);
    list.show();
    settle();
    int direction = 1;
    for (auto _ : state)
        scrollStep(list.view()->verticalScrollBar(), direction);
    state.counters["row_widgets"] = list.view()->builtRowCount();
}
BENCHMARK(BM_ListScrollStep)->Unit(benchmark::kMicrosecond);

void BM_TableViewScrollStep(benchmark::State &state)
{
    QObject owner;
    QTableView table;
    table.setModel(tableModel(&owner));
    // Makes the scroll bar count pixels, so a step of 40 moves by one row of height 40; counted in
    // items it would jump 40 rows.
    table.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    table.verticalHeader()->setDefaultSectionSize(40);
    table.resize(800, 600);
    table.show();
    settle();
    int direction = 1;
    for (auto _ : state)
        scrollStep(table.verticalScrollBar(), direction);
}
BENCHMARK(BM_TableViewScrollStep)->Unit(benchmark::kMicrosecond);

// Memory of the list view alone by rows held (range 0) and rows shown (range 1):
// row controls exist only for the rows in view.
void BM_ListMemory(benchmark::State &state)
{
    const int held = int(state.range(0));
    const int shown = int(state.range(1));
    // Rows held become the controller's items and rows shown its page size. Built outside the
    // loop, so only the view is made anew in each iteration.
    auto source = controller(held, shown);
    int rowWidgets = 0;
    int widgets = 0;
    for (auto _ : state) {
        auto list = std::make_unique<List>(source.get(), theme());
        list->resize(800, 600);
        list->show();
        settle();
        // Read while the list still exists, as it is destroyed at the end of the iteration; the
        // counters below therefore describe the last one.
        rowWidgets = list->view()->builtRowCount();
        widgets = int(list->findChildren<QWidget *>().size());
    }
    state.counters["rows_held"] = held;
    state.counters["rows_shown"] = shown;
    state.counters["row_widgets"] = rowWidgets;
    state.counters["all_widgets"] = widgets;
}
// The first two pairs change only the rows held, the last three only the rows shown, so each
// effect can be read separately.
BENCHMARK(BM_ListMemory)
    ->Args({1'000, 100})
    ->Args({100'000, 100})
    ->Args({100'000, 1'000})
    ->Args({100'000, 10'000})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
