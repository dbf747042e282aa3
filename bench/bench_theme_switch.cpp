// A light/dark switch on a shown page of 100 rows of 9 columns with two row buttons each
// (with the table's own look kept, and with the look of the new mode given to the table as
// a record screen does), and on the processing-times page showing 100 rows, each beside a
// plain widget tree of as many widgets taking an application palette change.
// "widgets" is the size of the tree, "widgets_made" how many widgets one switch creates:
// a switch that only repaints makes none.
#include "features/work_order_temp_times/presentation/screens/work_order_temp_time_screen.h"
#include "qo_widgets/configs/theme/t_palettes.h"
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/appearance/t_theme_host.h"
#include "qo_widgets/widgets/data_table/t_data_table.h"
#include "qt_benchmark_main.h"
#include "support/test_backend.h"
#include "support/widgets/screen_fixture.h"
#include "tallyvane_app/features/work_order_temp_times/temp_time_test_support.h"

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

// Switches the running theme between light and dark once per iteration over a shown page.
void switchModes(benchmark::State &state, const QWidget &page)
{
    TThemeHost &host = TThemeHost::instance();
    bool dark = false;
    WidgetCounter counter;
    for (auto _ : state) {
        dark = !dark;
        host.setMode(dark ? TThemeMode::dark : TThemeMode::light);
        settle();
    }
    state.counters["widgets"] = widgetCount(page);
    state.counters["widgets_made"] = benchmark::Counter(double(counter.made), benchmark::Counter::kAvgIterations);
    host.setMode(TThemeMode::light);
}

// The program's theme drives the standard widgets too while it lives, starting light.
struct ApplicationTheme
{
    ApplicationTheme()
    {
        TThemeHost::instance().setApplyToApplication(true);
        TThemeHost::instance().setMode(TThemeMode::light);
    }
    ~ApplicationTheme() { TThemeHost::instance().setApplyToApplication(false); }
};

// A 100-row table page switching modes; when `follows`, the table also takes the new
// mode's table theme, as a record screen's does.
void switchTablePage(benchmark::State &state, bool follows)
{
    const ApplicationTheme applied;
    auto source = controller();
    Table table({.headers = headers(), .theme = theme(), .controller = source.get()});
    if (follows)
        QObject::connect(&TThemeHost::instance(), &TThemeHost::changed, &table,
                         [&table] { table.restyle(theme()); });
    table.resize(1280, 800);
    table.show();
    settleUntilBuilt(table);
    switchModes(state, table);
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

// The processing-times page against a back end holding 100 records, two in three of
// them tinted, shown 100 to a page.
class ProcessingPage
{
public:
    using Json = nlohmann::ordered_json;

    ProcessingPage()
    {
        static const bool initialized = [] {
            ScreenFixture::initializeApp();
            return true;
        }();
        Q_UNUSED(initialized);
        Json items = Json::array();
        for (int i = 0; i < 100; ++i)
            items.push_back(record(i));
        m_backend.on("POST", QStringLiteral("/api/WorkOrderTempTimes/pagination"),
                     ScriptedResponse::json(RecordScreenKit::page(items)));
        m_backend.on("POST", QStringLiteral("/api/WorkOrderTempTimes/pagination/converted-temp-times"),
                     ScriptedResponse::json(RecordScreenKit::page(Json::array())));
        m_fixture = std::make_unique<ScreenFixture>(m_backend);
        m_screen = &m_fixture->open<WorkOrderTempTimeScreen>(QSize(1280, 800));
        for (int i = 0; i < 200 && m_screen->activeList()->state().displayItems.isEmpty(); ++i)
            settle();
        m_screen->activeList()->handleItemsPerPageChange(100);
        // Its rows come over timed turns: wait until a stretch of them builds nothing.
        int count = -1;
        for (int stable = 0, i = 0; stable < 10 && i < 500; ++i) {
            QTest::qWait(10);
            settle();
            stable = count == widgetCount(*m_screen) ? stable + 1 : 0;
            count = widgetCount(*m_screen);
        }
    }

    QWidget &screen() { return *m_screen; }

private:
    static Json record(int i)
    {
        const int minutes = i % 3 == 0 ? 480 : (i % 3 == 1 ? 540 : 420);
        const QDateTime start = QDateTime(QDate(2024, 3, 1), QTime(6, 0), Qt::UTC).addDays(i % 20);
        return TempTimeTest::record(
            QStringLiteral("t%1").arg(i),
            {{"userId", QStringLiteral("u%1").arg(i % 30).toStdString()},
             {"userName", QStringLiteral("Trades Person %1").arg(i % 30).toStdString()},
             {"userNumber", QString::number(1000 + i % 30).toStdString()},
             {"workOrderNumber", QString::number(50000 + i).toStdString()},
             {"startTime", start.toString(Qt::ISODateWithMs).toStdString()},
             {"endTime", start.addSecs(minutes * 60).toString(Qt::ISODateWithMs).toStdString()},
             {"hours", minutes / 60.0}});
    }

    TestBackend m_backend;
    std::unique_ptr<ScreenFixture> m_fixture;
    WorkOrderTempTimeScreen *m_screen = nullptr;
};

// The page hands its table a look of its own, made again for each mode.
void BM_ThemeSwitchProcessingPage(benchmark::State &state)
{
    const ApplicationTheme applied;
    ProcessingPage page;
    switchModes(state, page.screen());
}
BENCHMARK(BM_ThemeSwitchProcessingPage)->Unit(benchmark::kMillisecond);

// As many labels in a grid as the given page holds, repainted for a new application palette.
void paletteChangeOfTreeOfSize(benchmark::State &state, int size)
{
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

void BM_PaletteChangePlainTree(benchmark::State &state)
{
    static const int size = [] {
        auto source = controller();
        Table table({.headers = headers(), .theme = theme(), .controller = source.get()});
        table.resize(1280, 800);
        table.show();
        settleUntilBuilt(table);
        return widgetCount(table);
    }();
    paletteChangeOfTreeOfSize(state, size);
}
BENCHMARK(BM_PaletteChangePlainTree)->Unit(benchmark::kMillisecond);

void BM_PaletteChangePlainTreeOfProcessingPage(benchmark::State &state)
{
    static const int size = [] {
        ProcessingPage page;
        return widgetCount(page.screen());
    }();
    paletteChangeOfTreeOfSize(state, size);
}
BENCHMARK(BM_PaletteChangePlainTreeOfProcessingPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
