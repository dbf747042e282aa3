// The data table showing and turning pages of 100 rows of 9 columns beside a plain
// QTableView on the same rows; the CSV export of 5,000 to 500,000 rows beside writing
// the same text with QSaveFile; the PDF export in pages per second.
#include "qo_widgets/configs/theme/t_palettes.h"
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/files/t_file_saver.h"
#include "qo_widgets/widgets/data_table/t_data_table.h"
#include "qo_widgets/widgets/pdf/t_pdf_table_writer.h"
#include "qo_widgets/widgets/pdf/t_table_helper.h"
#include "qt_benchmark_main.h"

#include <QApplication>
#include <QCoroTask>
#include <QDir>
#include <QHeaderView>
#include <QSaveFile>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times the table widget and the exports on generated rows, with plain Qt baselines fed from the
// same generator so that each pair handles equal data. The rows and, for the widget, a controller
// are made before the timed loop; the widget benchmarks then build or change a view and call
// settle, which brings the queued layout and painting into the measured time. Export benchmarks
// skip the screen and pass the rows and headers straight to the writers. Rows, headers and the
// baseline model must agree on the number of columns, since cells are found by position.
constexpr int columnCount = 9;

// A row whose fields hold one text per column, in column order; the header callbacks index into it
// without a check of their own.
struct Record
{
    int id = 0;
    QStringList fields;
};

using Controller = TListController<Record, int>;
using Header = TTableHeader<Record, int>;

// The words include quotes, a comma and a leading equals sign, so the CSV export has cells to
// quote and guard. Ids start at 1, and the number in each text is unique: row 2, column 0 gives
// "Welding, bay 18", from words[2] and 2 * 9 + 0.
QList<Record> records(int count)
{
    static const char *words[] = {"Assembly", "Paint \"shop\"", "Welding, bay", "Größe", "Dispatch", "=sum"};
    QList<Record> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        Record r{i + 1, {}};
        for (int c = 0; c < columnCount; ++c)
            r.fields.append(
                QStringLiteral("%1 %2").arg(QLatin1String(words[(i + c) % 6])).arg(i * columnCount + c));
        rows.append(r);
    }
    return rows;
}

QList<Header> headers()
{
    QList<Header> out;
    // The column number is captured by value because the callback is called long after the loop
    // has ended.
    for (int c = 0; c < columnCount; ++c)
        out.append({.title = QStringLiteral("Column %1").arg(c + 1),
                    .value = [c](const Record &r) { return QVariant(r.fields.at(c)); }});
    return out;
}

// The rows are handed over directly and the loader stays empty, so no fetching is involved. The
// caller owns the controller while tables get a bare pointer to it, so it must outlive them.
std::unique_ptr<Controller> controller(int count)
{
    return std::make_unique<Controller>(
        [](const Record &r) { return r.id; }, Controller::Loader{},
        TListControllerOptions<Record>{.items = records(count), .itemsPerPage = 100});
}

TTableTheme theme()
{
    TTableTheme t = ViewContextX::theme().tableTheme;
    // Changes only this copy of the theme; without the list animation, the timings don't depend on
    // how far an animation has run.
    t.listTheme.animationBuilder = nullptr;
    return t;
}

// Handling one event can queue others, such as a layout that asks for a repaint, so the queue is
// run several times. The fixed count keeps the work bounded.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Build, show and paint a page of 100 rows.
void BM_DataTableShowPage(benchmark::State &state)
{
    auto source = controller(100);
    for (auto _ : state) {
        // Headers, theme and table are made inside the loop, and the table is destroyed there too,
        // so all of that is part of the time.
        TDataTable<Record, int> table({.headers = headers(), .theme = theme(), .controller = source.get()});
        table.resize(1280, 800);
        table.show();
        settle();
        benchmark::DoNotOptimize(table.table());
    }
}
BENCHMARK(BM_DataTableShowPage)->Unit(benchmark::kMillisecond);

// The same page with a record table's two row buttons per row (edit, archive).
void BM_DataTableShowPageWithActions(benchmark::State &state)
{
    auto source = controller(100);
    // Unlike the benchmark above, the headers are built once outside the loop and copied into each
    // table.
    QList<Header> columns = headers();
    columns.append(Header::actions(
        [](const TListItem<Record, int> &) {
            // The buttons need a handler to be set, but nothing presses them here.
            const auto none = [](const TButtonPressOptions &) {};
            return QList<TButtonGroupItem>{{.icon = QStringLiteral("edit"),
                                            .tooltip = QStringLiteral("Edit"),
                                            .color = TPalettes::info(),
                                            .onPressed = none},
                                           {.icon = QStringLiteral("archive"),
                                            .tooltip = QStringLiteral("Archive"),
                                            .color = TPalettes::danger(),
                                            .onPressed = none}};
        },
        std::nullopt, 100));
    for (auto _ : state) {
        TDataTable<Record, int> table({.headers = columns, .theme = theme(), .controller = source.get()});
        table.resize(1280, 800);
        table.show();
        settle();
        benchmark::DoNotOptimize(table.table());
    }
}
BENCHMARK(BM_DataTableShowPageWithActions)->Unit(benchmark::kMillisecond);

// Turn to the next page (10 pages, round) and paint it.
void BM_DataTableSwitchPage(benchmark::State &state)
{
    // 1000 rows at 100 per page give the ten pages that the loop goes round.
    auto source = controller(1000);
    TDataTable<Record, int> table({.headers = headers(), .theme = theme(), .controller = source.get()});
    table.resize(1280, 800);
    table.show();
    settle();
    int page = 1;
    for (auto _ : state) {
        // Pages count from 1: 1 becomes 2, 9 becomes 10, and 10 becomes 1, so each turn really
        // changes the page.
        page = page % 10 + 1;
        source->handlePageChange(page);
        settle();
        benchmark::DoNotOptimize(source->state().displayItems.size());
    }
}
BENCHMARK(BM_DataTableSwitchPage)->Unit(benchmark::kMillisecond);

// Copies 100 rows starting at from, so the list must reach at least from + 100. The model owns the
// new items and deletes those they replace, which lets the same model be refilled again and again.
void fill(QStandardItemModel *model, const QList<Record> &rows, int from)
{
    for (int r = 0; r < 100; ++r)
        for (int c = 0; c < columnCount; ++c)
            model->setItem(r, c, new QStandardItem(rows[from + r].fields.at(c)));
}

// The model is filled once before timing, so only the view is measured: building, showing,
// painting and destroying it.
void BM_TableViewShowPage(benchmark::State &state)
{
    QStandardItemModel model(100, columnCount);
    fill(&model, records(100), 0);
    for (auto _ : state) {
        QTableView table;
        table.setModel(&model);
        table.horizontalHeader()->setStretchLastSection(true);
        table.verticalHeader()->setDefaultSectionSize(44);
        table.resize(1280, 800);
        table.show();
        settle();
        benchmark::DoNotOptimize(table.rowAt(0));
    }
}
BENCHMARK(BM_TableViewShowPage)->Unit(benchmark::kMillisecond);

// The view and model stay, and a page turn replaces all 900 items, so creating those items is part
// of the time.
void BM_TableViewSwitchPage(benchmark::State &state)
{
    const QList<Record> rows = records(1000);
    QStandardItemModel model(100, columnCount);
    fill(&model, rows, 0);
    QTableView table;
    table.setModel(&model);
    table.verticalHeader()->setDefaultSectionSize(44);
    table.resize(1280, 800);
    table.show();
    settle();
    int page = 0;
    for (auto _ : state) {
        // Pages count from 0 here, so that page * 100 is the first row: page 9 shows rows 900 to
        // 999, and the next turn returns to 0.
        page = (page + 1) % 10;
        fill(&model, rows, page * 100);
        settle();
        benchmark::DoNotOptimize(table.rowAt(0));
    }
}
BENCHMARK(BM_TableViewSwitchPage)->Unit(benchmark::kMillisecond);

// Rows to a CSV file as the record table exports them, quoting and the formula guard
// included. Compare CPU time with the baseline's (the flush to disk swings the wall
// time of both), and the cost per row across the counts.
void BM_CsvExport(benchmark::State &state)
{
    const QList<Record> rows = records(int(state.range(0)));
    const QList<Header> columns = headers();
    QTemporaryDir dir;
    for (auto _ : state) {
        // The saver is given a callback that writes into the device it is handed, so the rows are
        // turned into text during the save, within the timed part.
        const auto write = [&](QIODevice &file) { return TTableHelper::writeCsv(file, columns, rows); };
        const QString path = TFileSaver::saveToDownloads(write, QStringLiteral("export"), QStringLiteral("csv"),
                                                         dir.path());
        if (path.isEmpty())
            state.SkipWithError("not saved");
        // Keeps exports from piling up in the temporary directory; the removal is timed as well.
        QFile::remove(path);
    }
    // Reports rows per second, which makes the different row counts comparable.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CsvExport)->Arg(5'000)->Arg(10'000)->Arg(50'000)->Arg(500'000)->Unit(benchmark::kMillisecond);

// The baseline: the same cells joined into one text as they are and written with QSaveFile.
void BM_QSaveFileSameText(benchmark::State &state)
{
    const QList<Record> rows = records(int(state.range(0)));
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("plain.csv"));
    for (auto _ : state) {
        QString text;
        for (const Record &r : rows) {
            // Quotes go around and between the cells, but those inside a cell are not doubled:
            // this is the cost of joining without the export's checks.
            text += QLatin1Char('"') + r.fields.join(QStringLiteral("\",\"")) + QLatin1Char('"');
            text += QLatin1Char('\n');
        }
        // QSaveFile writes to a temporary file and replaces the target on commit, so the same path
        // serves every iteration.
        QSaveFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(text.toUtf8());
        file.commit();
        benchmark::DoNotOptimize(text.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Uses the same row counts as the CSV export, so the results can be compared one to one.
BENCHMARK(BM_QSaveFileSameText)->Arg(5'000)->Arg(10'000)->Arg(50'000)->Arg(500'000)->Unit(benchmark::kMillisecond);

// The PDF of 1,000 rows: table, layout and writing; reported in pages per second.
void BM_PdfExport1k(benchmark::State &state)
{
    const QList<Record> rows = records(1000);
    const TColorScheme scheme = ViewContextX::colorScheme();
    int pages = 0;
    for (auto _ : state) {
        // Building the table is a coroutine; waitFor runs the event loop until it is done, so its
        // whole cost falls in this iteration.
        const TPdfTable table = QCoro::waitFor(TTableHelper::from<Record, int>(headers(), rows, scheme));
        const TPdfTableWriter::Result pdf = TPdfTableWriter::write(table, scheme);
        pages += pdf.pages;
        benchmark::DoNotOptimize(pdf.bytes.size());
    }
    // Pages are summed over all iterations and the rate divides them by the run's time: 4
    // iterations of 25 pages in 2 seconds give 50.
    state.counters["pages_per_second"] = benchmark::Counter(pages, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PdfExport1k)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
