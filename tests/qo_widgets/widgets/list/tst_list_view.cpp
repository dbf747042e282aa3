/*
 * Runs a list widget against a real controller and checks from outside its page size, loading, row
 * building, focus, entrance and row heights. A test typically makes a controller from fixed items
 * or a scripted loader, then sizes and shows the list and calls settle() before reading the
 * outcome, because the list does much of its work from the event loop. Scripted replies are either
 * given at once through immediate or held until the test calls answer() or fail(). Controllers are
 * declared ahead of the lists that use them, so the list goes first, except where a test reverses
 * that on purpose.
 */
#include "list_test_row.h"
#include "scripted_page_loader.h"

#include "qo_widgets/base/t_motion.h"
#include "qo_widgets/configs/values/t_list_animation.h"
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/appearance/t_theme_host.h"
#include "qo_widgets/helpers/t_reading_order.h"
#include "qo_widgets/widgets/list/t_list.h"
#include "qo_widgets/widgets/list/t_list_auto_page_size.h"
#include "qo_widgets/widgets/list/t_list_infinite_footer.h"
#include "qo_widgets/widgets/list/t_list_message.h"
#include "qo_widgets/widgets/list/t_list_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

using Controller = TListController<ListTestRow, int>;
using List = TList<ListTestRow, int>;

int rowKey(const ListTestRow &row)
{
    return row.id;
}

TListTheme plainTheme()
{
    // Works on a copy, so clearing the builder leaves the shared theme as it is for the tests that
    // want the entrance.
    TListTheme theme = ViewContextX::theme().listTheme;
    theme.animationBuilder = nullptr; // rows settle at once
    return theme;
}

// Lets the list's after-frame steps and queued loader replies run.
void settle()
{
    // One round can queue work for the next, such as a reply that leads to a layout, hence
    // several. The rounds do not wait for time to pass: whatever runs on a clock needs QTRY_
    // macros or qWait instead.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Tab in reading order, as the shell steps it.
class ReadingOrderHost : public QWidget
{
protected:
    // Qt passes Tab from a focused child up to its window, so this one override steers the whole
    // tree. The stops are gathered afresh on each press, since rows are built and dropped as the
    // list scrolls and a kept list would hold dead widgets.
    bool focusNextPrevChild(bool next) override
    {
        const QList<QWidget *> stops = TReadingOrder::sorted(TReadingOrder::tabStops(this));
        QWidget *to = TReadingOrder::step(stops, QApplication::focusWidget(), next);
        if (!to)
            return false;
        // The reason is passed on so that the widget can tell a Tab from a Shift+Tab or a click.
        to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
};

// Thirty rows in a window of 300 x 240 that steps Tab in reading order.
struct KeyboardList
{
    static constexpr int rows = 30;
    // The page holds all thirty rows, so every one can be reached without loading. The controller
    // stands before the host, so it outlives the host and the list inside it.
    Controller controller{&rowKey, {}, {.items = ScriptedPageLoader::rows(rows), .itemsPerPage = rows}};
    ReadingOrderHost host;
    // Null until show() runs; owned by the host as its child.
    List *list = nullptr;

    // Whether the window became active.
    bool show(const TListTheme &theme, const List::Options &options)
    {
        list = new List(&controller, theme, options, &host);
        (new QVBoxLayout(&host))->addWidget(list);
        host.resize(300, 240);
        host.show();
        // QApplication::focusWidget() is null while no window of the application is active, so the
        // keyboard tests cannot go on without this. Callers wrap the result in QVERIFY.
        const bool active = QTest::qWaitForWindowActive(&host);
        settle();
        return active;
    }
};

// Where each row of a list's viewport stood when it was first shown.
class ShownAt : public QObject
{
public:
    // Only children added after this point are noticed. Create it once the first rows stand, and
    // the rows already there stay out of places.
    explicit ShownAt(QWidget *viewport) { viewport->installEventFilter(this); }
    QHash<QString, QRect> places;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded) {
            // A child is usually added from within its own constructor, before it has a name. It
            // is therefore only watched here, and its name is read when it is shown.
            if (auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child()))
                child->installEventFilter(this);
        } else if (event->type() == QEvent::Show) {
            auto *row = static_cast<QWidget *>(watched);
            // The prefix leaves out the viewport, which is watched as well, and children that are
            // not rows. A row already noted keeps its first place, even if it is hidden and shown
            // again.
            if (row->objectName().startsWith(QStringLiteral("list_item_")) && !places.contains(row->objectName()))
                places.insert(row->objectName(), row->geometry());
        }
        // Nothing is swallowed: the widgets must get their events as if nobody watched.
        return false;
    }
};

} // namespace

// Each private slot is a test run by Qt Test. A slot whose name ends in _data runs before the slot
// of the same name and fills its table, one row for each run.
class TstListView : public QObject
{
    Q_OBJECT

private slots:
    void autoPageSize_data();
    void autoPageSize();
    void firstPageFromHeight();
    void layoutsOfOneFrameHandOverTheLast();
    void ownPageSizeIsKept();
    void pageSizeFromTheSettledHeight();
    void buildsOnlyVisibleRows();
    void rowsTallerThanTheGuessAreBuiltOnlyAsFarAsTheyShow();
    void statesBeforeDuringAndAfterLoad();
    void errorShowsDetails();
    void emptyMessageByWidth_data();
    void emptyMessageByWidth();
    void infiniteScrollAppendsAndFooterFollows();
    void loadMoreFillsTheView();
    void gridColumns_data();
    void gridColumns();
    void selectionIndicator_data();
    void selectionIndicator();
    void tapReachesCallback();
    void tabReachesEveryRowAndShowsIt_data();
    void tabReachesEveryRowAndShowsIt();
    void aRowBuiltAnewKeepsTheKeyboard_data();
    void aRowBuiltAnewKeepsTheKeyboard();
    void aRowBuiltLaterIsFirstShownInItsPlace_data();
    void aRowBuiltLaterIsFirstShownInItsPlace();
    void staggeredStarts_data();
    void staggeredStarts();
    void entranceIsReportedUntilTheRowsStandStill();
    void anInstantEntranceEndsEachTimeTheRowsCome();
    void aClickDuringTheEntranceLandsOnItsButton();
    void aClickAsTheRowsComeInLandsOnItsButton_data();
    void aClickAsTheRowsComeInLandsOnItsButton();
    void controllerGoneBeforeList();
    void rowsBuiltBeforeTheirWindowTakeItsTextScale();
    void aThemeSwitchRecoloursTheBuiltRows();
    void rowThatGrowsOrShrinksIsMeasuredAgain_data();
    void rowThatGrowsOrShrinksIsMeasuredAgain();
};

void TstListView::autoPageSize_data()
{
    // For both sizes 0 means that none is set. heights lists the layouts one picker sees in turn,
    // and applied the answer expected to each.
    QTest::addColumn<int>("provided");
    QTest::addColumn<int>("controllerSize");
    QTest::addColumn<QList<double>>("heights"); // -1 stands for unbounded
    QTest::addColumn<QList<int>>("applied"); // 0: nothing applied

    // The expected numbers fit 40 px a row: 600 / 40 = 15. A height of 30 holds no whole row and
    // still gives 1, and 5000 / 40 = 125 is cut to 100.
    QTest::newRow("600 high") << 0 << 0 << QList<double>{600} << QList<int>{15};
    QTest::newRow("30 high") << 0 << 0 << QList<double>{30} << QList<int>{1};
    QTest::newRow("5000 high") << 0 << 0 << QList<double>{5000} << QList<int>{100};
    // After 15, a height of 400 would give 10 and a second 600 gives 15 again: neither is larger,
    // so nothing is applied. 800 gives 20 and is.
    QTest::newRow("only grows") << 0 << 0 << QList<double>{600, 400, 600, 800} << QList<int>{15, 0, 0, 20};
    // A provided size is handed over once and then stays, however much the height grows.
    QTest::newRow("own size once") << 7 << 7 << QList<double>{600, 900} << QList<int>{7, 0};
    // With no height to divide, 10 is used if the controller has no size either; in the next row
    // its own 5 is left alone.
    QTest::newRow("unbounded, no size") << 0 << 0 << QList<double>{-1} << QList<int>{10};
    QTest::newRow("unbounded, sized") << 0 << 5 << QList<double>{-1} << QList<int>{0};
    QTest::newRow("no height") << 0 << 0 << QList<double>{0} << QList<int>{0};
}

void TstListView::autoPageSize()
{
    QFETCH(int, provided);
    QFETCH(int, controllerSize);
    QFETCH(QList<double>, heights);
    QFETCH(QList<int>, applied);

    // One picker serves all the heights of a row, because its answer depends on what it applied
    // before.
    TListAutoPageSize picker;
    for (int i = 0; i < heights.size(); ++i) {
        // The table cannot hold a missing height, so a negative one is turned into nullopt here.
        // In the other direction, value_or(0) turns "nothing applied" into the 0 of the table.
        const std::optional<double> height = heights[i] < 0 ? std::nullopt : std::optional<double>(heights[i]);
        QCOMPARE(picker.decide(provided, controllerSize, height).value_or(0), applied[i]);
    }
}

void TstListView::firstPageFromHeight()
{
    ScriptedPageLoader loader;
    const QList<ListTestRow> all = ScriptedPageLoader::rows(60);
    // Answers each request without the test's help. The rows are captured by reference, so they
    // have to outlive every load the controller starts.
    loader.immediate = [&all](const TLoadOptions &o) { return ScriptedPageLoader::page(all, o); };
    Controller controller(&rowKey, loader.loader());
    List list(&controller, plainTheme());
    list.resize(300, 600);
    list.show();
    // show() alone asks for nothing. The request waits for the event loop, when the height is
    // known.
    QCOMPARE(loader.count(), 0);
    settle();
    QCOMPARE(loader.count(), 1);
    QCOMPARE(loader.last()->options.page, 1);
    QCOMPARE(loader.last()->options.itemsPerPage, 15);

    // Once the first page has come, neither a lower nor a higher list asks again or changes the
    // size, although 800 px would have room for 20 rows of 40 px.
    list.resize(300, 400);
    settle();
    list.resize(300, 800);
    settle();
    QCOMPARE(loader.count(), 1);
    QCOMPARE(controller.state().itemsPerPage, 15);
}

// A page is often laid out small first and at its size just after, before the
// event loop runs: the first page must come from the size it ends up with.
void TstListView::layoutsOfOneFrameHandOverTheLast()
{
    ScriptedPageLoader loader;
    const QList<ListTestRow> all = ScriptedPageLoader::rows(60);
    loader.immediate = [&all](const TLoadOptions &o) { return ScriptedPageLoader::page(all, o); };
    Controller controller(&rowKey, loader.loader());
    List list(&controller, plainTheme());
    // 40 px would make a first page of a single row. No event runs between the two resizes, so
    // only the 600 px may count, which gives 15.
    list.resize(300, 40);
    list.show();
    list.resize(300, 600);
    settle();
    QCOMPARE(loader.count(), 1);
    QCOMPARE(loader.last()->options.itemsPerPage, 15);
    QCOMPARE(controller.state().itemsPerPage, 15);
}

void TstListView::ownPageSizeIsKept()
{
    ScriptedPageLoader loader;
    loader.immediate = [](const TLoadOptions &o) {
        return ScriptedPageLoader::page(ScriptedPageLoader::rows(30), o);
    };
    Controller controller(&rowKey, loader.loader(), {.itemsPerPage = 7});
    List list(&controller, plainTheme());
    // High enough for 22 rows of 40 px, so a size taken from the height could not be mistaken for
    // the controller's own 7.
    list.resize(300, 900);
    list.show();
    settle();
    QCOMPARE(loader.count(), 1);
    QCOMPARE(loader.last()->options.itemsPerPage, 7);
}

void TstListView::pageSizeFromTheSettledHeight()
{
    // A list shown inside a page whose layout is still pending first sees a child's
    // default height (a row at most); the first page must follow the settled height.
    ScriptedPageLoader loader;
    const QList<ListTestRow> all = ScriptedPageLoader::rows(60);
    loader.immediate = [&all](const TLoadOptions &o) { return ScriptedPageLoader::page(all, o); };
    Controller controller(&rowKey, loader.loader());
    QWidget page;
    page.resize(300, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *list = new List(&controller, plainTheme(), {}, &page);
    // Plays the part of the page's pending layout: it runs inside settle(), after the list was
    // already shown at its default size. With page as its context, the call is dropped if the page
    // goes first.
    QTimer::singleShot(0, &page, [&page, list] { list->setGeometry(page.rect()); });
    list->show();
    settle();
    QCOMPARE(loader.count(), 1);
    QCOMPARE(loader.last()->options.itemsPerPage, 15);
}

void TstListView::buildsOnlyVisibleRows()
{
    // Two limits are at work: the page cuts 1000 items to 100, and the view builds only the few of
    // those that show.
    Controller controller(&rowKey, {}, {.items = ScriptedPageLoader::rows(1000), .itemsPerPage = 100});
    List list(&controller, plainTheme());
    list.resize(300, 400);
    list.show();
    settle();
    QCOMPARE(controller.state().displayItems.size(), 100);
    const int built = list.view()->builtRowCount();
    // At 40 px a row, 400 px show ten rows; the bound leaves room for two more at the edges. The
    // lower bound matters too, as a list that built nothing would pass the upper one.
    QVERIFY2(built > 0 && built <= 12, qPrintable(QString::number(built)));
    QVERIFY(list.view()->rowWidget(QStringLiteral("1")));
    QVERIFY(!list.view()->rowWidget(QStringLiteral("100")));

    QScrollBar *bar = list.view()->verticalScrollBar();
    // At the other end the first rows are dropped again, so a pointer from rowWidget() must not be
    // kept across a scroll.
    bar->setValue(bar->maximum());
    settle();
    QVERIFY(list.view()->rowWidget(QStringLiteral("100")));
    QVERIFY(!list.view()->rowWidget(QStringLiteral("1")));
    QVERIFY(list.view()->builtRowCount() <= 12);
    QCOMPARE(list.view()->rowWidget(QStringLiteral("100"))->objectName(), QStringLiteral("list_item_100"));
}

// Before any row is measured the rows stand at a guess; rows much taller than it were
// all built as if that many fitted, and most dropped at once: wasted work on every open.
void TstListView::rowsTallerThanTheGuessAreBuiltOnlyAsFarAsTheyShow()
{
    // The page size is given, so the height of the view plays no part in how many rows the page
    // has; only the number built is in question.
    Controller controller(&rowKey, {}, {.items = ScriptedPageLoader::rows(50), .itemsPerPage = 50});
    int builds = 0;
    List::Options options;
    options.itemBuilder = [&builds](const TListItem<ListTestRow, int> &item, int, QWidget *parent) {
        // Counts every call, so a row that is built and dropped again counts as well.
        // builtRowCount() would show only those that are left.
        ++builds;
        auto *row = new QLabel(item.data().name, parent);
        row->setFixedHeight(150);
        return row;
    };
    List list(&controller, plainTheme(), options);
    list.resize(300, 400);
    list.show();
    settle();
    QVERIFY(list.view()->rowWidget(QStringLiteral("1")));
    QVERIFY(list.view()->rowWidget(QStringLiteral("3")));
    // Three rows show in 400 px, a fourth at most in part.
    QVERIFY2(builds <= 4, qPrintable(QString::number(builds)));
}

void TstListView::statesBeforeDuringAndAfterLoad()
{
    ScriptedPageLoader loader;
    Controller controller(&rowKey, loader.loader());
    List list(&controller, plainTheme());
    list.resize(300, 400);
    list.show();
    // Before the event loop runs no page has been asked for, so the list is empty and not yet
    // loading.
    QCOMPARE(list.view()->content(), TListView::Content::empty);
    QVERIFY(list.loadingBar()->isHidden());

    settle(); // the first page is asked for
    QCOMPARE(loader.count(), 1);
    // While the first page loads the content already counts as rows, though there are none yet: a
    // message saying that the list is empty would be wrong at this point.
    QCOMPARE(list.view()->content(), TListView::Content::rows);
    QVERIFY(!list.view()->message());
    QVERIFY(list.loadingBar()->isVisible());
    QCOMPARE(list.loadingBar()->height(), 4);

    // The reply is cut by the options of the request itself, so it fits whatever page size the
    // list worked out.
    loader.last()->answer(ScriptedPageLoader::page(ScriptedPageLoader::rows(30), loader.last()->options));
    settle();
    QVERIFY(list.loadingBar()->isHidden());
    QVERIFY(list.view()->builtRowCount() > 0);

    // A reload shows the old rows and no bar.
    controller.handleRefresh();
    QVERIFY(list.loadingBar()->isHidden());
    QVERIFY(list.view()->builtRowCount() > 0);
}

void TstListView::errorShowsDetails()
{
    ScriptedPageLoader loader;
    // The list is built with a page size of its own, so the first request does not depend on the
    // height.
    Controller controller(&rowKey, loader.loader(), {.itemsPerPage = 10});
    List list(&controller, plainTheme());
    list.resize(400, 400);
    list.show();
    settle();
    loader.last()->fail(QStringLiteral("Connection refused"));
    settle();
    QCOMPARE(list.view()->content(), TListView::Content::error);
    // The message shows its heading and the loader's own text in separate labels. They are
    // gathered by type, so their order and nesting do not matter.
    const auto labels = list.view()->message()->findChildren<QLabel *>();
    QStringList texts;
    for (QLabel *label : labels)
        texts << label->text();
    QVERIFY(texts.contains(QStringLiteral("An error occurred")));
    QVERIFY(texts.contains(QStringLiteral("Connection refused")));
    QCOMPARE(list.view()->message()->objectName(), QStringLiteral("list_error_message"));

    controller.handleRefresh();
    // Read without settle(): a refresh takes the error away at once, while its reply is still
    // open.
    QCOMPARE(list.view()->content(), TListView::Content::rows);
}

void TstListView::emptyMessageByWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("full");
    // The two widths sit on either side of the limit: at 250 the message is still the short one,
    // and one pixel more makes it full.
    QTest::newRow("250") << 250 << false;
    QTest::newRow("251") << 251 << true;
}

void TstListView::emptyMessageByWidth()
{
    QFETCH(int, width);
    QFETCH(bool, full);
    Controller controller(&rowKey);
    List list(&controller, plainTheme());
    list.resize(width + list.view()->verticalScrollBar()->sizeHint().width() * 0, 300);
    list.show();
    settle();
    TListMessage *message = list.view()->message();
    QVERIFY(message);
    // Sized directly, so that the width tested is exact and does not depend on what the list's
    // frame or scroll bar takes away.
    message->resize(width, 200);
    QCOMPARE(message->isFull(), full);
}

void TstListView::infiniteScrollAppendsAndFooterFollows()
{
    ScriptedPageLoader loader;
    // With pages of 10 the 25 rows come as 10, 10 and 5, so the list holds 20 after the second
    // reply and 25 after the third, where the end is reached.
    const QList<ListTestRow> all = ScriptedPageLoader::rows(25);
    TListTheme theme = plainTheme().copyWith(true);
    Controller controller(&rowKey, loader.loader(), {.itemsPerPage = 10});
    List list(&controller, theme);
    list.resize(300, 200);
    list.show();
    settle();
    loader.last()->answer(ScriptedPageLoader::page(all, loader.last()->options));
    settle();
    auto *footer = list.findChild<TListInfiniteFooter *>();
    QVERIFY(footer);
    QCOMPARE(footer->mode(), TListInfiniteFooter::Mode::gap);

    QScrollBar *bar = list.view()->verticalScrollBar();
    // Moving the bar signals at once, so the request is out before setValue() returns. That is why
    // the checks below need no settle().
    bar->setValue(bar->maximum());
    QCOMPARE(loader.count(), 2);
    QCOMPARE(loader.last()->options.page, 2);
    QCOMPARE(footer->mode(), TListInfiniteFooter::Mode::loading);
    // No second request while one runs.
    bar->setValue(bar->maximum() - 1);
    // Leaving the end and coming back signals again; setting the same value twice would not, and
    // the check would prove nothing.
    bar->setValue(bar->maximum());
    QCOMPARE(loader.count(), 2);

    loader.last()->answer(ScriptedPageLoader::page(all, loader.last()->options));
    settle();
    QCOMPARE(controller.state().displayItems.size(), 20);
    // The new rows have raised the maximum, so the bar no longer stands at the end and has to be
    // moved there again to ask for page 3.
    bar->setValue(bar->maximum());
    loader.last()->answer(ScriptedPageLoader::page(all, loader.last()->options));
    settle();
    QCOMPARE(controller.state().displayItems.size(), 25);
    QCOMPARE(footer->mode(), TListInfiniteFooter::Mode::end);
}

void TstListView::loadMoreFillsTheView()
{
    ScriptedPageLoader loader;
    const QList<ListTestRow> all = ScriptedPageLoader::rows(100);
    loader.immediate = [&all](const TLoadOptions &o) { return ScriptedPageLoader::page(all, o); };
    // Three rows of 40 px cover 120 px, so it takes five pages to fill 600 px, and nobody scrolls:
    // the list has to go on asking by itself until it can be scrolled.
    Controller controller(&rowKey, loader.loader(), {.itemsPerPage = 3});
    List list(&controller, plainTheme().copyWith(true));
    list.resize(300, 600);
    list.show();
    // Every page needs its own turn of reply, layout and next request, more than one settle() is
    // sure to cover.
    for (int i = 0; i < 20; ++i)
        settle();
    QVERIFY2(loader.count() >= 5, qPrintable(QString::number(loader.count())));
    QVERIFY(list.view()->verticalScrollBar()->maximum() > 0);
    const int requests = loader.count();
    settle();
    QCOMPARE(loader.count(), requests); // filled: it stops
}

void TstListView::gridColumns_data()
{
    QTest::addColumn<std::optional<int>>("count");
    QTest::addColumn<std::optional<double>>("extent");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");

    // A row sets either a number of columns or a largest cell width, and leaves the other empty.
    QTest::newRow("one column") << std::optional<int>(1) << std::optional<double>() << 1000 << 1;
    // 1000 / 350 is 2.86 and is rounded up to 3, since two columns would make cells of 500. At 300
    // a single cell is already below the limit.
    QTest::newRow("cells of at most 350 in 1000")
        << std::optional<int>() << std::optional<double>(350) << 1000 << 3;
    QTest::newRow("cells of at most 350 in 300") << std::optional<int>() << std::optional<double>(350) << 300 << 1;
}

void TstListView::gridColumns()
{
    QFETCH(std::optional<int>, count);
    QFETCH(std::optional<double>, extent);
    QFETCH(int, width);
    QFETCH(int, columns);

    const TGridDelegate delegate{.crossAxisCount = count, .maxCrossAxisExtent = extent};
    QCOMPARE(delegate.columnCount(width), columns);

    // Both modes must place the rows in the same number of columns, whatever they do with the
    // heights.
    for (TGridMode mode : {TGridMode::aligned, TGridMode::masonry}) {
        Controller controller(&rowKey, {}, {.items = ScriptedPageLoader::rows(6), .itemsPerPage = 6});
        TListTheme theme = plainTheme();
        theme.grid = mode;
        // The theme asks for a delegate by widget; the answer here is a copy and the same for each
        // list.
        theme.gridDelegate = [delegate](const QWidget *) { return delegate; };
        List list(&controller, theme);
        list.resize(width, 600);
        list.show();
        settle();
        QSet<int> xs;
        for (int i = 0; i < 6; ++i)
            xs.insert(list.view()->rowRect(i).x());
        // Rows of one column share their x, so the number of different x values is the number of
        // columns, which six rows can show only up to six.
        QCOMPARE(int(xs.size()), std::min(columns, 6));
    }
}

void TstListView::selectionIndicator_data()
{
    QTest::addColumn<TSelectionMode>("mode");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("other");
    // In single mode an unselected row carries no mark at all, while in multiple mode it shows an
    // empty box.
    QTest::newRow("single") << TSelectionMode::single << "check"
                            << "";
    QTest::newRow("multiple") << TSelectionMode::multiple << "ticked box"
                              << "box";
}

void TstListView::selectionIndicator()
{
    QFETCH(TSelectionMode, mode);
    QFETCH(QString, selected);
    QFETCH(QString, other);

    Controller controller(&rowKey, {},
                          {.items = ScriptedPageLoader::rows(5), .itemsPerPage = 5, .selectionMode = mode});
    // Selected before the list exists, so the rows have to take the mark from the controller's
    // state when first built, without a change being signalled.
    controller.selectItemKey(2);
    List list(&controller, plainTheme());
    list.resize(300, 400);
    list.show();
    settle();
    auto *card2 = qobject_cast<TListCard *>(list.view()->rowWidget(QStringLiteral("2")));
    auto *card3 = qobject_cast<TListCard *>(list.view()->rowWidget(QStringLiteral("3")));
    QVERIFY(card2 && card3);
    QCOMPARE(card2->indicator(), selected);
    QCOMPARE(card3->indicator(), other);
    QCOMPARE(card2->config().title, QStringLiteral("Row 2"));

    // A selection change rebuilds only the rows whose flags changed.
    controller.selectItemKey(3);
    settle();
    // The old card may be deleted by now, so its pointer is compared and never followed.
    QVERIFY(list.view()->rowWidget(QStringLiteral("3")) != card3);
    QCOMPARE(list.view()->rowWidget(QStringLiteral("4")) != nullptr, true);
}

void TstListView::tapReachesCallback()
{
    Controller controller(
        &rowKey, {},
        {.items = ScriptedPageLoader::rows(5), .itemsPerPage = 5, .selectionMode = TSelectionMode::single});
    int tapped = 0;
    List list(&controller, plainTheme(), {.onTap = [&](const TListItem<ListTestRow, int> &row) {
        tapped = row.key();
        // Selecting from within the callback changes the very row whose click is still being
        // handled, so the list must cope with a rebuild that starts there.
        controller.selectItemKey(row.key());
    }});
    list.resize(300, 400);
    list.show();
    settle();
    QWidget *card = list.view()->rowWidget(QStringLiteral("4"));
    QTest::mouseClick(card, Qt::LeftButton);
    settle();
    QCOMPARE(tapped, 4);
    QCOMPARE(controller.state().selectedKeys.values(), QList<int>{4});
    // Looked up again because the selection has replaced the card that was clicked.
    auto *rebuilt = qobject_cast<TListCard *>(list.view()->rowWidget(QStringLiteral("4")));
    QCOMPARE(rebuilt->indicator(), QStringLiteral("check"));
}

void TstListView::tabReachesEveryRowAndShowsIt_data()
{
    QTest::addColumn<bool>("next");
    QTest::newRow("Tab down from the header") << true;
    QTest::newRow("Shift+Tab up from the footer") << false;
}

// Only the rows in view are built: Tab leaving a row builds the one it goes on to, and the
// view follows the keyboard, so each row's button is reached in turn and shown whole.
void TstListView::tabReachesEveryRowAndShowsIt()
{
    QFETCH(bool, next);
    constexpr int rows = KeyboardList::rows;
    KeyboardList shown;
    TListTheme theme = plainTheme();
    // The header and the footer give the keyboard a place to start from outside the rows and a
    // place to arrive at once the last row is passed.
    theme.headerBuilder = [](QWidget *parent) { return new QPushButton(QStringLiteral("header"), parent); };
    theme.footerBuilder = [](QWidget *parent) { return new QPushButton(QStringLiteral("footer"), parent); };
    List::Options options;
    options.itemBuilder = [](const TListItem<ListTestRow, int> &item, int, QWidget *parent) {
        auto *row = new QWidget(parent);
        auto *box = new QHBoxLayout(row);
        box->addWidget(new QLabel(item.data().name, row));
        box->addWidget(new QPushButton(QString::number(item.data().id), row));
        return row;
    };
    QVERIFY(shown.show(theme, options));
    List *list = shown.list;
    QWidget &host = shown.host;
    QScrollBar *bar = list->view()->verticalScrollBar();
    // Going up starts below the last row, so the bottom of the list has to be in view and its rows
    // built.
    if (!next)
        bar->setValue(bar->maximum());
    settle();
    // Anything that is not a button is named by its class, so a failed comparison shows where the
    // keyboard went instead.
    const auto textOf = [](QWidget *w) {
        auto *b = qobject_cast<QPushButton *>(w);
        return b ? b->text() : QString::fromLatin1(w ? w->metaObject()->className() : "nothing");
    };
    const auto button = [&host](const QString &text) -> QPushButton * {
        // Rows come and go, so the button is searched for among those visible at this moment.
        for (QPushButton *b : host.findChildren<QPushButton *>())
            if (b->isVisible() && b->text() == text)
                return b;
        return nullptr;
    };
    QPushButton *start = button(next ? QStringLiteral("header") : QStringLiteral("footer"));
    QVERIFY(start);
    start->setFocus(Qt::OtherFocusReason);
    QStringList reached;
    for (int i = 0; i < rows; ++i) {
        // Sent to whichever widget has the focus now, as a real key would be; the target changes
        // with every step.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, next ? Qt::NoModifier : Qt::ShiftModifier);
        settle();
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        // The button's place is taken in viewport coordinates, so a button partly above or below
        // the visible part fails the check.
        const QRect shown(focus->mapTo(list->view()->viewport(), QPoint()), focus->size());
        QVERIFY2(list->view()->viewport()->rect().contains(shown),
                 qPrintable(textOf(focus) + QStringLiteral(" is not shown whole")));
        reached << textOf(focus);
    }
    QStringList expected;
    // Going down the buttons read 1 to 30. Going up, i = 1 gives 30 and i = 30 gives 1.
    for (int i = 1; i <= rows; ++i)
        expected << QString::number(next ? i : rows + 1 - i);
    QCOMPARE(reached, expected);
    // One step past the last row has to leave the list: a view that kept the keyboard would trap
    // it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, next ? Qt::NoModifier : Qt::ShiftModifier);
    QCOMPARE(textOf(QApplication::focusWidget()), next ? QStringLiteral("footer") : QStringLiteral("header"));
}

void TstListView::aRowBuiltAnewKeepsTheKeyboard_data()
{
    QTest::addColumn<QString>("button");
    // The second button tells the same control apart from merely the first one of the new row.
    QTest::newRow("its first button") << QStringLiteral("tick");
    QTest::newRow("its second button") << QStringLiteral("edit");
}

// A changed row is built anew (a tick that marks it): the keyboard goes to the same control
// of the new row, not to the page's next stop, and the list stays where it was.
void TstListView::aRowBuiltAnewKeepsTheKeyboard()
{
    QFETCH(QString, button);
    constexpr int rows = KeyboardList::rows;
    KeyboardList shown;
    TListTheme theme = plainTheme();
    theme.footerBuilder = [](QWidget *parent) { return new QPushButton(QStringLiteral("footer"), parent); };
    List::Options options;
    options.itemBuilder = [](const TListItem<ListTestRow, int> &item, int, QWidget *parent) {
        auto *row = new QWidget(parent);
        auto *box = new QHBoxLayout(row);
        box->addWidget(new QLabel(item.data().name, row));
        for (const char *name : {"tick", "edit"}) {
            auto *b = new QPushButton(QStringLiteral("%1 %2").arg(name).arg(item.data().id), row);
            // The name is the same in each row, unlike the text, and so says which control of a
            // row this is. Lookups must start from the row, not from the list.
            b->setObjectName(QString::fromLatin1(name));
            box->addWidget(b);
        }
        return row;
    };
    QVERIFY(shown.show(theme, options));
    List *list = shown.list;
    QScrollBar *bar = list->view()->verticalScrollBar();
    // Starting from the middle, a jump to either end would show in the offset.
    bar->setValue(bar->maximum() / 2);
    settle();
    const int offset = bar->value();
    QWidget *row = nullptr;
    for (int id = 1; id <= rows && !row; ++id) {
        QWidget *built = list->view()->rowWidget(QString::number(id));
        // Takes the first row that is wholly in view. Focusing one that is cut off could scroll
        // the view and change the offset compared at the end.
        if (built && list->view()->viewport()->rect().contains(built->geometry()))
            row = built;
    }
    QVERIFY(row);
    // Row widgets are named by their key: "list_item_12" gives "12".
    const QString key = row->objectName().mid(QStringLiteral("list_item_").size());
    row->findChild<QPushButton *>(button)->setFocus(Qt::TabFocusReason);
    // The key stays and only the name changes, so it is the same row with new content.
    shown.controller.updateItemByKey(key.toInt(), {key.toInt(), QStringLiteral("changed")});
    settle();
    QWidget *rebuilt = list->view()->rowWidget(key);
    // A new pointer proves that the row was built anew; otherwise the focus would have stayed
    // without any help.
    QVERIFY(rebuilt && rebuilt != row);
    QCOMPARE(QApplication::focusWidget(), rebuilt->findChild<QPushButton *>(button));
    QCOMPARE(bar->value(), offset);
}

void TstListView::aRowBuiltLaterIsFirstShownInItsPlace_data()
{
    QTest::addColumn<bool>("scroll");
    QTest::newRow("a row above is removed") << false;
    QTest::newRow("the list is scrolled") << true;
}

// A row shown at the top first and moved down a moment later takes the pointer resting
// over the top row with it: its button then shows a tooltip far from the pointer.
void TstListView::aRowBuiltLaterIsFirstShownInItsPlace()
{
    QFETCH(bool, scroll);
    KeyboardList shown;
    QVERIFY(shown.show(plainTheme(), {}));
    TListView *view = shown.list->view();
    // Created after the first rows were shown, so it notes only those built by the change below.
    ShownAt shownAt(view->viewport());
    // Scrolling brings in rows from the middle, and removing the first row lets one more in at the
    // lower edge.
    if (scroll)
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 2);
    else
        shown.controller.removeItemByKey(1);
    settle();
    // Without at least one new row the loop below would pass having compared nothing.
    QVERIFY(!shownAt.places.isEmpty());
    for (auto it = shownAt.places.cbegin(); it != shownAt.places.cend(); ++it) {
        const QWidget *row = view->viewport()->findChild<QWidget *>(it.key(), Qt::FindDirectChildrenOnly);
        QVERIFY2(row, qPrintable(it.key()));
        // Where the row first appeared must be where it stands after settling. Only the corner is
        // compared, so a later change of size is no failure.
        QCOMPARE(it.value().topLeft(), row->geometry().topLeft());
    }
}

void TstListView::staggeredStarts_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("begin");
    // Each row starts 0.1 of the run after the one before, up to 0.8: index 2 starts at 0.2 and
    // index 8 at 0.8. Index 19 would come to 1.9 and is held at 0.8, which leaves it the last
    // fifth to run in.
    QTest::newRow("first") << 0 << 0.0;
    QTest::newRow("third") << 2 << 0.2;
    QTest::newRow("ninth") << 8 << 0.8;
    QTest::newRow("twentieth") << 19 << 0.8;
}

void TstListView::staggeredStarts()
{
    QFETCH(int, index);
    QFETCH(double, begin);
    // At its own start a row is still invisible and 50 to the right; just after it, it begins to
    // show, and at 1.0 it is opaque and in place.
    QCOMPARE(TListAnimationBuilders::staggered(begin, index).opacity, 0.0);
    QCOMPARE(TListAnimationBuilders::staggered(begin, index).offsetX, 50.0);
    QVERIFY(TListAnimationBuilders::staggered(begin + 0.01, index).opacity > 0);
    QCOMPARE(TListAnimationBuilders::staggered(1.0, index).opacity, 1.0);
    QCOMPARE(TListAnimationBuilders::staggered(1.0, index).offsetX, 0.0);
}

// A screenshot or a user's look waits on this value: it must not read settled while the
// rows still wait for their entrance to start.
void TstListView::entranceIsReportedUntilTheRowsStandStill()
{
    Controller controller(&rowKey, {}, {.items = ScriptedPageLoader::rows(20), .itemsPerPage = 10});
    // The theme keeps its animation builder here, which plainTheme() would clear.
    TListTheme theme = ViewContextX::theme().listTheme;
    theme.entryAnimationMs = 300;
    List list(&controller, theme);
    list.resize(300, 600);
    list.show();
    // Right after show() no row has come in yet, and the value must already say that the entrance
    // is still ahead.
    QCOMPARE(list.animationValue(), 0.0);
    QTRY_VERIFY(list.view()->builtRowCount() > 0);
    QTRY_COMPARE(list.animationValue(), 1.0);
    for (int i = 1; i <= 10; ++i) {
        QWidget *row = list.view()->rowWidget(QString::number(i));
        // Rows outside the view are not built, so only those present are checked.
        if (!row)
            continue;
        // Once the entrance is over, no row may keep a graphics effect or a sideways shift.
        QVERIFY2(!row->graphicsEffect(), qPrintable(QString::number(i)));
        QCOMPARE(row->x(), 0);
    }
}

// With motion made instant (as tests make it) the rows stand still at once, the second time
// too: an animation restarted from its end value says nothing unless it runs a while.
void TstListView::anInstantEntranceEndsEachTimeTheRowsCome()
{
    TMotion::setInstant(true);
    // The setting holds for the whole program, and a failed check returns early, so the guard puts
    // it back on each way out.
    const auto motion = qScopeGuard([] { TMotion::setInstant(false); });
    Controller controller(&rowKey, {}, {.items = ScriptedPageLoader::rows(5), .itemsPerPage = 10});
    TListTheme theme = ViewContextX::theme().listTheme;
    theme.entryAnimationMs = 300;
    List list(&controller, theme);
    list.resize(300, 600);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QTRY_COMPARE(list.animationValue(), 1.0);
    controller.updateItems({});
    // Seeing 0 first makes sure that the rows were gone, so the 1.0 below belongs to a second
    // entrance and is not left over from the first.
    QTRY_COMPARE(list.animationValue(), 0.0);
    controller.updateItems(ScriptedPageLoader::rows(5));
    QTRY_COMPARE(list.animationValue(), 1.0);
}

// The rows slide in from the right: a press near a button's right edge, let go a moment
// later, is released beside the button unless the rows hold still under the hand.
void TstListView::aClickDuringTheEntranceLandsOnItsButton()
{
    Controller controller(&rowKey, {}, {.items = ScriptedPageLoader::rows(5), .itemsPerPage = 5});
    TListTheme theme = ViewContextX::theme().listTheme;
    // Long enough for the press to fall into the entrance with most of it still to come.
    theme.entryAnimationMs = 800;
    List::Options options;
    int clicks = 0;
    options.itemBuilder = [&clicks](const TListItem<ListTestRow, int> &item, int, QWidget *parent) {
        auto *row = new QWidget(parent);
        auto *box = new QHBoxLayout(row);
        auto *button = new QPushButton(QStringLiteral("Edit"), row);
        button->setObjectName(QStringLiteral("edit") + QString::number(item.data().id));
        button->setFixedWidth(40);
        // The row is the context, so the connection ends with it; clicks has to outlive the list.
        QObject::connect(button, &QPushButton::clicked, row, [&clicks] { ++clicks; });
        box->addWidget(button);
        box->addStretch(1);
        return row;
    };
    List list(&controller, theme, options);
    list.resize(300, 400);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QTRY_VERIFY(list.animationValue() > 0);
    // The rows must still be on their way. Had they nearly arrived, the button would hardly move
    // and the click would land in any case.
    QVERIFY(list.animationValue() < 0.5);
    auto *button = list.findChild<QPushButton *>(QStringLiteral("edit1"));
    QVERIFY(button);
    // 4 px inside the right edge: if the row went on sliding left by more than that, the point
    // would be beside the button at the release.
    const QPoint at = button->mapTo(&list, QPoint(button->width() - 4, button->height() / 2));
    // Sent to the window, so Qt finds the widget under the point as it does for a real mouse. Sent
    // to the button itself, the press would arrive wherever the button was.
    QTest::mousePress(list.windowHandle(), Qt::LeftButton, {}, at);
    QTest::qWait(150); // held as a hand holds it: what comes while the button is down waits for the release
    QTest::mouseRelease(list.windowHandle(), Qt::LeftButton, {}, at);
    // A button reports a click only if the mouse is let go over it, so a count of 1 shows that it
    // had not moved away.
    QCOMPARE(clicks, 1);
    // Holding still is only for the press: after the release the entrance has to run to its end.
    QTRY_COMPARE(list.animationValue(), 1.0);
}

void TstListView::aClickAsTheRowsComeInLandsOnItsButton_data()
{
    QTest::addColumn<int>("rows");
    // With 30 px buttons three rows fit into 400 px and thirty do not, so the two runs meet
    // different shifts: upwards for the first, sideways as well for the second.
    QTest::newRow("rows that fit") << 3; // the loading bar above them goes
    QTest::newRow("rows that scroll") << 30; // and the scroll bar beside them comes
}

// The rows of a first page are shown where they stay: pressed in the corner of a row's
// button at once and let go a moment later, the click lands on that button, as it would
// not if the rows moved by a few pixels in between.
void TstListView::aClickAsTheRowsComeInLandsOnItsButton()
{
    QFETCH(int, rows);
    ScriptedPageLoader loader;
    Controller controller(&rowKey, loader.loader(), {.itemsPerPage = rows});
    List::Options options;
    int clicks = 0;
    options.itemBuilder = [&clicks](const TListItem<ListTestRow, int> &item, int, QWidget *parent) {
        auto *row = new QWidget(parent);
        auto *box = new QHBoxLayout(row);
        box->setContentsMargins(0, 0, 0, 0);
        // Pushes the button to the right edge of the row, where a scroll bar taking width would
        // move it.
        box->addStretch(1);
        auto *button = new QToolButton(row);
        button->setObjectName(QStringLiteral("archive") + QString::number(item.data().id));
        button->setFixedSize(40, 30);
        QObject::connect(button, &QToolButton::clicked, row, [&clicks] { ++clicks; });
        box->addWidget(button);
        return row;
    };
    List list(&controller, plainTheme(), options);
    list.resize(300, 400);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    settle();
    QVERIFY(list.loadingBar()->isVisible());
    loader.last()->answer(ScriptedPageLoader::page(ScriptedPageLoader::rows(rows), loader.last()->options));
    // No settle() since the answer: the rows have to be built, visible and in their final place by
    // the time answer() returns.
    auto *button = list.findChild<QToolButton *>(QStringLiteral("archive1"));
    QVERIFY(button && button->isVisible());
    // The point is (38, 28) in a button of 40 x 30. The loading bar is 4 px high, so rows moving
    // up by that much would put the point at y = 32, below the button.
    const QPoint at = button->mapTo(&list, QPoint(button->width() - 2, button->height() - 2));
    QTest::mousePress(list.windowHandle(), Qt::LeftButton, {}, at);
    QTest::qWait(80); // held as a hand holds it: what comes while the button is down waits for the release
    QTest::mouseRelease(list.windowHandle(), Qt::LeftButton, {}, at);
    QCOMPARE(clicks, 1);
}

void TstListView::controllerGoneBeforeList()
{
    ScriptedPageLoader loader;
    auto controller = std::make_unique<Controller>(&rowKey, loader.loader(),
                                                   TListControllerOptions<ListTestRow>{.itemsPerPage = 5});
    // Both sides are held by pointer, so that the test can choose which one goes first.
    auto list = std::make_unique<List>(controller.get(), ViewContextX::theme().listTheme);
    list->resize(300, 400);
    list->show();
    settle();
    loader.last()->answer(ScriptedPageLoader::page(ScriptedPageLoader::rows(5), loader.last()->options));
    settle();
    controller->handleRefresh();
    list.reset(); // the view goes while a load runs
    // The reply comes after the list is gone and must reach the controller without touching the
    // deleted view.
    loader.last()->answer(ScriptedPageLoader::page(ScriptedPageLoader::rows(5), loader.last()->options));
    QCOMPARE(controller->state().displayItems.size(), 5);

    list = std::make_unique<List>(controller.get(), ViewContextX::theme().listTheme);
    list->resize(300, 400);
    list->show();
    settle();
    // Now the other way round: the list outlives its controller, and the resize makes it lay
    // itself out with none.
    controller.reset(); // and the controller before its view
    list->resize(300, 500);
    settle();
    // The list has to notice that the controller was destroyed and give null, not a pointer to
    // where it was.
    QVERIFY(!list->typedController());
}

void TstListView::rowsBuiltBeforeTheirWindowTakeItsTextScale()
{
    Controller controller(&rowKey, {}, {.items = ScriptedPageLoader::rows(5), .itemsPerPage = 5});
    // Built and shown on its own (tablet width), then moved into a phone-wide window.
    auto *list = new List(&controller, plainTheme());
    list->resize(700, 400);
    list->show();
    settle();
    // Kept as a number, since the rows and their labels may be replaced once the list has moved.
    const int wideSize = list->view()->rowWidget(QStringLiteral("1"))->findChild<QLabel *>()->font().pixelSize();
    QWidget phone;
    phone.resize(420, 600);
    list->setParent(&phone);
    list->setGeometry(0, 0, 420, 600);
    phone.show();
    // setParent() hides a widget, even one that was visible, so the list must be shown again.
    list->show();
    settle();
    auto fontOf = [&](const char *key) {
        return list->view()->rowWidget(QLatin1String(key))->findChild<QLabel *>()->font().pixelSize();
    };
    QVERIFY(fontOf("1") > wideSize);
    // Both rows must have taken the new size; a list that refreshed only one would show mixed
    // text.
    QCOMPARE(fontOf("1"), fontOf("2"));
}

void TstListView::aThemeSwitchRecoloursTheBuiltRows()
{
    TThemeHost &host = TThemeHost::instance();
    host.setMode(TThemeMode::light);
    // The host is shared by all the tests, so light mode is restored even if a check fails on the
    // way.
    const auto restore = qScopeGuard([&host] { host.setMode(TThemeMode::light); });
    Controller controller(&rowKey, {}, {.items = ScriptedPageLoader::rows(5), .itemsPerPage = 5});
    List list(&controller, plainTheme());
    list.resize(700, 400);
    list.show();
    settle();
    // Becomes null if the list deletes the row, so a rebuilt row cannot pass for the old one in
    // the comparison after the switch.
    QPointer<QWidget> row = list.view()->rowWidget(QStringLiteral("1"));
    QVERIFY(row);
    const auto titleColour = [&row] { return row->findChild<QLabel *>()->palette().color(QPalette::WindowText); };
    // Copied before the switch, because the scheme read afterwards is the dark one.
    const QColor light = ViewContextX::colorScheme().onSurface;
    QCOMPARE(titleColour(), light);

    // The same row, in the dark scheme's ink.
    host.setMode(TThemeMode::dark);
    settle();
    QCOMPARE(list.view()->rowWidget(QStringLiteral("1")), row.data());
    // If both schemes had the same ink, the check below would pass without any recolouring.
    QVERIFY(ViewContextX::colorScheme().onSurface != light);
    QCOMPARE(titleColour(), ViewContextX::colorScheme().onSurface);
}

void TstListView::rowThatGrowsOrShrinksIsMeasuredAgain_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("then");
    // The change is tried in both directions: a view that only ever raised a row's height would
    // pass the first and fail the second.
    QTest::newRow("grows") << QStringLiteral("one line") << QStringLiteral("one\ntwo\nthree\nfour");
    QTest::newRow("shrinks") << QStringLiteral("one\ntwo\nthree\nfour") << QStringLiteral("one line");
}

// A row whose content is laid out again after it was built (its fonts, its form) takes
// its new height: no blank band below it, no overlap with the next row.
void TstListView::rowThatGrowsOrShrinksIsMeasuredAgain()
{
    QFETCH(QString, first);
    QFETCH(QString, then);
    Controller controller(&rowKey, {}, {.items = ScriptedPageLoader::rows(5), .itemsPerPage = 5});
    List::Options options;
    // Copies the text into the builder, which the list may call later than this line.
    options.itemBuilder = [first](const TListItem<ListTestRow, int> &, int, QWidget *parent) {
        auto *row = new QWidget(parent);
        auto *box = new QVBoxLayout(row);
        box->addWidget(new QLabel(first, row));
        return row;
    };
    List list(&controller, plainTheme(), options);
    list.resize(300, 600);
    list.show();
    settle();
    QWidget *row = list.view()->rowWidget(QStringLiteral("1"));
    QVERIFY(row);
    // Changes the label behind the list's back: the controller is not told, so only the row's own
    // layout can show that its height is out of date.
    row->findChild<QLabel *>()->setText(then);
    settle();
    QCOMPARE(row->height(), row->sizeHint().height());
    // bottom() is the last pixel inside the row, so the next row starts one below it: a row of 40
    // px at y = 0 has bottom 39, and its neighbour stands at 40.
    QCOMPARE(list.view()->rowWidget(QStringLiteral("2"))->y(), row->geometry().bottom() + 1);
}

QTEST_MAIN(TstListView)
#include "tst_list_view.moc"
