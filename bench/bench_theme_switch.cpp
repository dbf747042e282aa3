// A light/dark switch on a shown page of 100 rows of 9 columns with two row buttons each
// (with the table's own look kept, and with the look of the new mode given to the table as
// a record screen does), beside a plain widget tree of as many widgets taking an
// application palette change.
// "widgets" is the size of the tree, "widgets_made" how many widgets one switch creates:
// a switch that only repaints makes none.
#include "qo_widgets/configs/theme/t_palettes.h"
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/appearance/t_theme_host.h"
#include "qo_widgets/widgets/data_table/t_data_table.h"
#include "qt_benchmark_main.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPalette>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int columnCount = 9;

struct Record
{
    int id = 0;
    QStringList fields;
};

using Controller = TListController<Record, int>;
using Header = TTableHeader<Record, int>;
using Table = TDataTable<Record, int>;

QList<Header> headers()
{
    QList<Header> out;
    for (int c = 0; c < columnCount; ++c)
        out.append({.title = QStringLiteral("Column %1").arg(c + 1),
                    .value = [c](const Record &r) { return QVariant(r.fields.at(c)); }});
    out.append(Header::actions(
        [](const TListItem<Record, int> &) {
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
    return out;
}

std::unique_ptr<Controller> controller()
{
    QList<Record> rows;
    for (int i = 0; i < 100; ++i) {
        Record r{i + 1, {}};
        for (int c = 0; c < columnCount; ++c)
            r.fields.append(QStringLiteral("Cell %1").arg(i * columnCount + c));
        rows.append(r);
    }
    return std::make_unique<Controller>([](const Record &r) { return r.id; }, Controller::Loader{},
                                        TListControllerOptions<Record>{.items = rows, .itemsPerPage = 100});
}

TTableTheme theme()
{
    TTableTheme t = ViewContextX::theme().tableTheme;
    t.listTheme.animationBuilder = nullptr;
    return t;
}

// Events, paints and the widgets a rebuild let go.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Counts the widgets made while it lives.
class WidgetCounter : public QObject
{
public:
    WidgetCounter() { qApp->installEventFilter(this); }
    ~WidgetCounter() override { qApp->removeEventFilter(this); }
    qint64 made = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded && static_cast<QChildEvent *>(event)->child()->isWidgetType())
            ++made;
        return QObject::eventFilter(watched, event);
    }
};

int widgetCount(const QWidget &root)
{
    return int(root.findChildren<QWidget *>().size()) + 1;
}

// The table builds its rows over a few turns of the event loop: turn until it stops.
void settleUntilBuilt(const QWidget &root)
{
    int count = -1;
    for (int i = 0; i < 50 && count != widgetCount(root); ++i) {
        count = widgetCount(root);
        settle();
    }
}

// A 100-row table page switching modes; when `follows`, the table also takes the new
// mode's table theme, as a record screen's does.
void switchTablePage(benchmark::State &state, bool follows)
{
    TThemeHost &host = TThemeHost::instance();
    host.setApplyToApplication(true);
    host.setMode(TThemeMode::light);
    auto source = controller();
    Table table({.headers = headers(), .theme = theme(), .controller = source.get()});
    if (follows)
        QObject::connect(&host, &TThemeHost::changed, &table, [&table] { table.restyle(theme()); });
    table.resize(1280, 800);
    table.show();
    settleUntilBuilt(table);
    bool dark = false;
    WidgetCounter counter;
    for (auto _ : state) {
        dark = !dark;
        host.setMode(dark ? TThemeMode::dark : TThemeMode::light);
        settle();
    }
    state.counters["widgets"] = widgetCount(table);
    state.counters["widgets_made"] = benchmark::Counter(double(counter.made), benchmark::Counter::kAvgIterations);
    host.setMode(TThemeMode::light);
    host.setApplyToApplication(false);
}

void BM_ThemeSwitchTablePage(benchmark::State &state)
{
    switchTablePage(state, false);
}
BENCHMARK(BM_ThemeSwitchTablePage)->Unit(benchmark::kMillisecond);

void BM_ThemeSwitchFollowingTablePage(benchmark::State &state)
{
    switchTablePage(state, true);
}
BENCHMARK(BM_ThemeSwitchFollowingTablePage)->Unit(benchmark::kMillisecond);

// As many labels in a grid, repainted for a new application palette.
void BM_PaletteChangePlainTree(benchmark::State &state)
{
    int size = 0;
    {
        auto source = controller();
        Table table({.headers = headers(), .theme = theme(), .controller = source.get()});
        table.resize(1280, 800);
        table.show();
        settleUntilBuilt(table);
        size = widgetCount(table);
    }
    QWidget root;
    auto *grid = new QGridLayout(&root);
    for (int i = 1; i < size; ++i)
        grid->addWidget(new QLabel(QStringLiteral("Cell %1").arg(i), &root), i / (columnCount + 1),
                        i % (columnCount + 1));
    root.resize(1280, 800);
    root.show();
    settle();
    const QPalette light = QApplication::palette();
    QPalette darkPalette = light;
    darkPalette.setColor(QPalette::Window, QColor(0x12, 0x12, 0x12));
    darkPalette.setColor(QPalette::WindowText, Qt::white);
    darkPalette.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    darkPalette.setColor(QPalette::Text, Qt::white);
    bool dark = false;
    WidgetCounter counter;
    for (auto _ : state) {
        dark = !dark;
        QApplication::setPalette(dark ? darkPalette : light);
        settle();
    }
    state.counters["widgets"] = widgetCount(root);
    state.counters["widgets_made"] = benchmark::Counter(double(counter.made), benchmark::Counter::kAvgIterations);
    QApplication::setPalette(light);
}
BENCHMARK(BM_PaletteChangePlainTree)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
