/*
 * Drives TSelect through a shown window with synthetic clicks and keys, and checks what a user
 * would see: the text in the field, the popup's rows and size, and the values reported. A test
 * builds a Window first, takes a configuration from fixed(), changes what it needs and hands it to
 * add(), which makes the select a child of the window's widget. Time passes only where a test
 * advances the window's clock, so the search delay can be checked to the millisecond. What settles
 * through the event loop is waited for with the QTRY macros or EventLoopIdle before it is
 * compared. The last two tests leave that pattern: one checks when TReactiveSelector rebuilds, the
 * other a read-only select built by a form field.
 */
#include "qo_widgets/mixins/t_popup_overlay.h"
#include "qo_widgets/widgets/form/t_form_select_field.h"
#include "qo_widgets/widgets/list/t_list_card.h"
#include "qo_widgets/widgets/reactive_selector/t_reactive_selector.h"
#include "qo_widgets/widgets/select/t_select.h"
#include "support/event_loop_idle.h"
#include "support/manual_scheduler.h"

#include <QScrollBar>
#include <QtTest>

namespace {
struct Fruit
{
    int id = 0;
    QString name;
    bool operator==(const Fruit &) const = default;
};

using FruitSelect = TSelect<Fruit, int, int>;

// Ids run from 1 to n and match the number in the name, so a test can derive the expected value
// from the text: "Fruit 12" has id 12. With n = 0 the list is empty.
QList<Fruit> fruits(int n)
{
    QList<Fruit> out;
    for (int i = 1; i <= n; ++i)
        out.append({i, QStringLiteral("Fruit %1").arg(i)});
    return out;
}

// The common starting configuration: key and value are both the id, and the text is the name.
// Loader tests call it with 0 and then reset the items, keeping the three functions and the label.
FruitSelect::Config fixed(int n, bool searchable = true)
{
    FruitSelect::Config c;
    c.label = QStringLiteral("Fruit");
    c.items = fruits(n);
    c.itemKey = [](const Fruit &f) { return f.id; };
    c.itemValue = [](const Fruit &f) { return std::optional<int>(f.id); };
    c.itemText = [](const Fruit &f) { return f.name; };
    c.searchable = searchable;
    return c;
}

struct Window
{
    // Declared before the widget, so it exists before any select is built and is destroyed after
    // the widget and its children.
    ManualScheduler clock;
    QWidget widget;
    explicit Window(int w = 900)
    {
        widget.resize(w, 700);
        widget.show();
        widget.activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
    }
    // S cannot be deduced from S::Config, so callers name it. The new select belongs to the
    // window's widget, and callers must not delete it.
    template<typename S>
    S *add(const typename S::Config &config)
    {
        auto *s = new S(config, &widget);
        // A second select added to the same window lands on the same spot. Tests that need another
        // width set the geometry again afterwards.
        s->setGeometry(100, 100, 300, 60);
        s->show();
        return s;
    }
};

// A hand's press and release are apart, through the window: whatever the press sets off
// (a focus change, a deferred deletion) runs in between.
void handClick(QWidget *target, std::optional<QPoint> point = std::nullopt)
{
    // The events go to the native window, so Qt itself finds the widget under the point, and a
    // popup or overlay covering the target would get the press instead. The window and the mapped
    // point are worked out before the press, because the target may be gone by the time of the
    // release.
    QWidget *window = target->window();
    const QPoint at = target->mapTo(window, point.value_or(target->rect().center()));
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, at);
    QTest::qWait(30); // held as a hand holds it: what comes while the button is down waits for the release
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, at);
}

// Looks the rows up anew on each call, since opening and searching can replace them. While there
// is no popup list the result is empty, so callers can poll it with QTRY.
QList<TListCard *> rows(FruitSelect *s)
{
    return s->popupList() ? s->popupList()->findChildren<TListCard *>() : QList<TListCard *>();
}
} // namespace

class TestSelect : public QObject
{
    Q_OBJECT
private slots:
    void fixedItemsPageLocallyAndSearch();
    void loaderLoadsTheFirstPageOnce();
    // Qt Test runs a slot ending in _data first to fill the table, then runs the slot of the same
    // name once for each row of it.
    void deferredLoaderWaitsForTheOpeningOrTheCall_data();
    void deferredLoaderWaitsForTheOpeningOrTheCall();
    void tapSelectsReportsAndCloses();
    void clickOnASearchedItemSelectsIt_data();
    void clickOnASearchedItemSelectsIt();
    void outsideValueMatchesTheSelection();
    void clearLeavesThePopupAlone();
    void popupHeights_data();
    void popupHeights();
    void popupFitsTheFieldAndItsRows_data();
    void popupFitsTheFieldAndItsRows();
    void longChoiceShowsItsStart();
    void escapeCloses();
    void arrowsMoveThroughTheEntries();
    void reactiveSelectorRebuildsOnANewObject();
    void readOnlyFormSelectOffersNoChoice();
};

// Follows one search through typing, closing and reopening. The editor has two roles: closed it
// shows the choice, open it shows the search text, and neither may leak into the other.
void TestSelect::fixedItemsPageLocallyAndSearch()
{
    Window w;
    FruitSelect *s = w.add<FruitSelect>(fixed(20));
    QCOMPARE(s->editor()->text(), QString());
    s->showPopup();
    QVERIFY(s->isPopupOpen());
    QTRY_VERIFY(!rows(s).isEmpty());
    QCOMPARE(s->editor()->text(), QString()); // the (empty) search text while open
    QTest::keyClicks(s->editor(), QStringLiteral("Fruit 1"));
    // The search is applied 750 ms after the last key: at 749 the controller still has the empty
    // search, and one more millisecond applies it.
    w.clock.advance(749);
    QCOMPARE(s->listController()->state().search, QString());
    w.clock.advance(1);
    QCOMPARE(s->listController()->state().search, QStringLiteral("Fruit 1"));
    // Eleven names contain the text (1 and 10 to 19), but only the first page of seven is
    // displayed, which ends at 15.
    QCOMPARE(s->listController()->state().displayItems.size(), 7); // Fruit 1, 10..15
    s->hidePopup();
    QCOMPARE(s->editor()->text(), QString()); // closed: the choice, none yet
    s->showPopup();
    // Reopened: the search kept, shown, and its hits.
    QCOMPARE(s->editor()->text(), QStringLiteral("Fruit 1"));
    QCOMPARE(s->listController()->state().search, QStringLiteral("Fruit 1"));
    QCOMPARE(s->listController()->state().displayItems.size(), 7);
    // A search still waiting for its delay at the close is the one shown at the next opening.
    QTest::keyClicks(s->editor(), QStringLiteral("2"));
    // The "2" was typed behind the kept "Fruit 1", and the popup closes before the delay is over.
    // The clock then runs out while the popup is closed, and the search must still become "Fruit
    // 12", which has a single hit.
    s->hidePopup();
    w.clock.advance(750);
    QCOMPARE(s->editor()->text(), QString());
    s->showPopup();
    QCOMPARE(s->editor()->text(), QStringLiteral("Fruit 12"));
    QCOMPARE(s->listController()->state().search, QStringLiteral("Fruit 12"));
    QCOMPARE(s->listController()->state().displayItems.size(), 1);
}

void TestSelect::loaderLoadsTheFirstPageOnce()
{
    Window w;
    int calls = 0;
    FruitSelect::Config c = fixed(0);
    // Without a list the loader below becomes the source of the choices. Key, value and text
    // functions from fixed() still apply.
    c.items.reset();
    c.itemsPerPage = 6;
    c.onLoad = [&](TLoadOptions options) -> QCoro::Task<TLoadResult<Fruit>> {
        ++calls;
        QList<Fruit> page;
        // Ids go on from page to page: with six per page, page 2 starts at (2 - 1) * 6 + 0 + 1 =
        // 7. Repeated ids would give several rows the same key.
        for (int i = 0; i < options.itemsPerPage; ++i)
            page.append({(options.page - 1) * options.itemsPerPage + i + 1, QStringLiteral("F%1").arg(i)});
        // The total is far above the one page returned, so there is more to load, and the height
        // below must still follow the loaded rows.
        co_return TLoadResult<Fruit>{page, 10000};
    };
    FruitSelect *s = w.add<FruitSelect>(c);
    QTRY_COMPARE(calls, 1);
    QTRY_COMPARE(s->listController()->state().displayItems.size(), 6);
    // Six rows of 40 plus 20 make 260; the 10000 entries reported by the loader do not count.
    QCOMPARE(s->contentMaxHeight(), 6 * 40 + 20.0);
}

void TestSelect::deferredLoaderWaitsForTheOpeningOrTheCall_data()
{
    QTest::addColumn<bool>("opened");
    QTest::newRow("opened") << true;
    QTest::newRow("asked for") << false;
}

// Both ways to start a deferred load, opening the popup and calling loadChoices(), must lead to
// exactly one call of the loader, whatever is opened or asked for afterwards.
void TestSelect::deferredLoaderWaitsForTheOpeningOrTheCall()
{
    QFETCH(bool, opened);
    Window w;
    int calls = 0;
    FruitSelect::Config c = fixed(0);
    c.items.reset();
    c.itemsPerPage = 6;
    c.deferFirstLoad = true;
    c.onLoad = [&](TLoadOptions options) -> QCoro::Task<TLoadResult<Fruit>> {
        ++calls;
        QList<Fruit> page;
        for (int i = 0; i < options.itemsPerPage; ++i)
            page.append({i + 1, QStringLiteral("F%1").arg(i)});
        // The total equals the page, so no second page is due and a call count above 1 can only
        // mean a repeated load.
        co_return TLoadResult<Fruit>{page, 6};
    };
    FruitSelect *s = w.add<FruitSelect>(c);
    // Gives a load started too early the chance to run; without the wait a count of 0 would prove
    // nothing.
    QVERIFY(EventLoopIdle::wait({s}));
    QCOMPARE(calls, 0);

    if (opened)
        s->showPopup();
    else
        s->loadChoices();
    QTRY_COMPARE(s->listController()->state().displayItems.size(), 6);
    QCOMPARE(calls, 1);
    if (!opened)
        s->showPopup();
    // Opened, it shows the choices; neither way asks for them a second time.
    QTRY_COMPARE(rows(s).size(), 6);
    // Asks again and reopens once the choices are there, then waits for idle so that a second load
    // would show in the count.
    s->loadChoices();
    s->hidePopup();
    s->showPopup();
    QVERIFY(EventLoopIdle::wait({s}));
    QCOMPARE(calls, 1);
}

void TestSelect::tapSelectsReportsAndCloses()
{
    Window w;
    QList<std::optional<int>> reported;
    FruitSelect::Config c = fixed(3);
    // Collects each report, so the comparison below also catches a value reported twice.
    c.onValueChanged = [&](const std::optional<int> &v) { reported.append(v); };
    FruitSelect *s = w.add<FruitSelect>(c);
    s->showPopup();
    QTRY_COMPARE(rows(s).size(), 3);
    // The panel's top padding: a press no control there takes, and the popup stays open.
    handClick(s->popupContentBox(), QPoint(s->popupContentBox()->width() / 2, 8));
    QVERIFY(s->isPopupOpen());
    // The second row is Fruit 2, so the value reported is its id, 2.
    handClick(rows(s).at(1));
    QVERIFY(!s->isPopupOpen());
    QCOMPARE(reported, (QList<std::optional<int>>{2}));
    QCOMPARE(s->editor()->text(), QStringLiteral("Fruit 2"));
    QCOMPARE(s->value(), std::optional<int>(2));
}

void TestSelect::clickOnASearchedItemSelectsIt_data()
{
    QTest::addColumn<bool>("loader");
    QTest::newRow("fixed items") << false;
    QTest::newRow("page loader") << true;
}

// As a user does it: click into the field, type, wait for the search, click the one row.
void TestSelect::clickOnASearchedItemSelectsIt()
{
    QFETCH(bool, loader);
    Window w;
    QList<std::optional<int>> reported;
    FruitSelect::Config c = fixed(20);
    // A required field with no value gives an error when it is checked, so a press on a row
    // wrongly taken for leaving the field would show up in the errors.
    c.isRequired = true;
    c.onValueChanged = [&](const std::optional<int> &v) { reported.append(v); };
    if (loader) {
        c.items.reset();
        c.onLoad = [](TLoadOptions options) -> QCoro::Task<TLoadResult<Fruit>> {
            QList<Fruit> all = fruits(20);
            // Filters by the whole name, then cuts the page out of what is left and reports the
            // filtered count as the total. "Fruit 12" thus leaves one row on page 1.
            if (options.search)
                all.removeIf([&](const Fruit &f) { return f.name != *options.search; });
            co_return TLoadResult<Fruit>{all.mid((options.page - 1) * options.itemsPerPage, options.itemsPerPage),
                                         int(all.size())};
        };
    }
    FruitSelect *s = w.add<FruitSelect>(c);
    QTRY_VERIFY(!s->listController()->isFetching());
    QString last;
    // The second round starts from a select that already has a choice and a kept search, which the
    // first round cannot cover.
    for (const QString &search : {QStringLiteral("Fruit 12"), QStringLiteral("Fruit 7")}) {
        QTest::mouseClick(s->editor(), Qt::LeftButton, {}, s->editor()->rect().center());
        QVERIFY(s->isPopupOpen());
        QCOMPARE(s->editor()->text(), last); // the last search, shown again
        // The kept search is in the editor, so it is selected first; otherwise the second round
        // would type "Fruit 7" behind "Fruit 12".
        s->editor()->selectAll();
        QTest::keyClicks(s->editor(), search);
        w.clock.advance(2500);
        QTRY_COMPARE(rows(s).size(), 1);
        handClick(rows(s).first());
        QVERIFY(!s->isPopupOpen());
        QVERIFY(s->editor()->hasFocus()); // the list never took it: no check on leaving
        // The press on the row was no leaving of the field: nothing reads as missing.
        QVERIFY2(s->errorsNotifier.value().isEmpty(),
                 qPrintable(s->errorsNotifier.value().join(QLatin1Char('|'))));
        QCOMPARE(s->editor()->text(), search);
        // The number starts after the six characters of "Fruit ", so "Fruit 12" gives 12.
        QCOMPARE(reported.last(), std::optional<int>(search.mid(6).toInt()));
        last = search;
    }
    QCOMPARE(reported.size(), 2);
    // Lets a check that was only delayed run before the errors are read a last time.
    w.clock.advance(1500);
    QVERIFY(s->errorsNotifier.value().isEmpty());
}

// The value can come from outside through a notifier or the configuration. It is matched to an
// item by key, and the field shows that item's text or nothing.
void TestSelect::outsideValueMatchesTheSelection()
{
    Window w;
    TValueNotifier<std::optional<int>> notifier(3);
    FruitSelect::Config c = fixed(5);
    c.notifier = &notifier;
    c.isRequired = true;
    FruitSelect *s = w.add<FruitSelect>(c);
    QCOMPARE(s->editor()->text(), QStringLiteral("Fruit 3"));
    notifier.setValue(42); // no item with that key
    QCOMPARE(s->editor()->text(), QString());
    notifier.setValue(std::nullopt);
    QVERIFY(!s->listController()->hasSelection());
    // The message is made from the label, here "Fruit". The value is empty again after the
    // notifier was set to no value.
    QCOMPARE(s->config().validateValue(s->value()), QStringList{"Fruit is required"});

    // Without itemValue the value is the item itself, shown at once.
    using ItemSelect = TSelect<Fruit, Fruit, int>;
    // No items and no loader here: the text can only come from the value itself.
    ItemSelect::Config ic;
    ic.itemKey = [](const Fruit &f) { return f.id; };
    ic.itemText = [](const Fruit &f) { return f.name; };
    ic.value = Fruit{77, QStringLiteral("Quince")};
    ItemSelect *items = w.add<ItemSelect>(ic);
    QCOMPARE(items->editor()->text(), QStringLiteral("Quince"));

    // An item that is its own value but not its key (a status keyed by its code) is
    // still matched by its key: an edit form shows the record's current choice.
    ic.value = Fruit{2, QStringLiteral("Fruit 2")};
    ic.items = fruits(3);
    ic.itemValue = [](const Fruit &f) { return std::optional<Fruit>(f); };
    ItemSelect *keyed = w.add<ItemSelect>(ic);
    QCOMPARE(keyed->editor()->text(), QStringLiteral("Fruit 2"));
    // The selection holds the item's key, 2, although the value is a whole Fruit.
    QCOMPARE(keyed->listController()->state().selectedKeys.values(), QList<int>{2});
}

void TestSelect::clearLeavesThePopupAlone()
{
    Window w;
    FruitSelect::Config c = fixed(3);
    c.value = 1;
    c.clearable = true;
    FruitSelect *s = w.add<FruitSelect>(c);
    // The icon shows because the select is clearable and has a value. clear() must then empty the
    // value and the text without opening the popup.
    QVERIFY(s->decorator()->clearIcon()->isVisibleTo(s));
    s->clear();
    QCOMPARE(s->value(), std::optional<int>());
    QVERIFY(!s->isPopupOpen());
    QCOMPARE(s->editor()->text(), QString());
}

void TestSelect::popupHeights_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<double>("maxHeight");
    // The limit is rows * 40 + 20: three items give 140, one gives 60. Fifty items stop at seven
    // rows, 7 * 40 + 20 = 300.
    QTest::newRow("three items") << 3 << 140.0;
    QTest::newRow("one item (the popup's minimum applies)") << 1 << 60.0;
    QTest::newRow("many items") << 50 << 300.0;
}

void TestSelect::popupHeights()
{
    QFETCH(int, items);
    QFETCH(double, maxHeight);
    Window w;
    FruitSelect *s = w.add<FruitSelect>(fixed(items));
    QCOMPARE(s->contentMaxHeight(), maxHeight);
    s->showPopup();
    // Even where the content asks for just 60, the popup is given at least 100.
    QVERIFY(s->popupLayoutInfo().constraints.maxHeight >= 100);
    s->hidePopup();
}

void TestSelect::popupFitsTheFieldAndItsRows_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("minHeight");
    QTest::addColumn<int>("maxHeight");
    QTest::addColumn<bool>("scrolls");
    // The card around the list adds its border and bottom margin (10) to the list's rule.
    QTest::newRow("two items: the popup's minimum") << 2 << 100 << 110 << false;
    // The least is three rows of 40 plus 16, so 136; the most is 3 * 40 + 20 plus the card's 10,
    // so 150.
    QTest::newRow("three items: their rows") << 3 << 3 * 40 + 16 << 150 << false;
    QTest::newRow("more than a page: the limit") << 20 << 300 << 310 << true;
}

// Short item texts under a wide field: the list is the field's width, as tall as its
// rows up to the limit, with nothing blank to scroll into when every row shows.
void TestSelect::popupFitsTheFieldAndItsRows()
{
    QFETCH(int, items);
    QFETCH(int, minHeight);
    QFETCH(int, maxHeight);
    QFETCH(bool, scrolls);
    // Wide enough for a field of 900 that starts at x = 100, so the window's edge does not narrow
    // the popup.
    Window w(1280);
    FruitSelect *s = w.add<FruitSelect>(fixed(items));
    s->setGeometry(100, 100, 900, 60);
    QTest::mouseClick(s->editor(), Qt::LeftButton);
    QVERIFY(s->isPopupOpen());
    QTRY_VERIFY(!rows(s).isEmpty());
    QWidget *card = s->popupContentBox()->parentWidget();
    QTRY_VERIFY2(card->height() >= minHeight && card->height() <= maxHeight,
                 qPrintable(QString::number(card->height())));
    QCOMPARE(card->width(), 900);
    // A scroll bar with a maximum of 0 has nowhere to go, which is what "nothing blank to scroll
    // into" means here.
    QTRY_COMPARE(s->popupList()->view()->verticalScrollBar()->maximum() > 0, scrolls);
}

void TestSelect::longChoiceShowsItsStart()
{
    Window w;
    FruitSelect::Config c = fixed(0);
    c.items = QList<Fruit>{
        {1, QStringLiteral("240097 - Cooling skid inspection and pressure test of the east loop")}};
    c.value = 1;
    FruitSelect *s = w.add<FruitSelect>(c);
    s->setGeometry(100, 100, 220, 60);
    s->editor()->setFocus(); // a closed select shows its choice, focused or not
    const QString shown = s->editor()->paintedText();
    // The text is cut at its end with an ellipsis (U+2026), so the number at the start stays
    // readable in a field of 220.
    QVERIFY2(shown.startsWith(QStringLiteral("240097")) && shown.endsWith(QChar(0x2026)), qPrintable(shown));
    s->showPopup();
    QCOMPARE(s->editor()->paintedText(), QString()); // the search, while open
    s->hidePopup();
    QCOMPARE(s->editor()->paintedText(), shown);
}

void TestSelect::escapeCloses()
{
    Window w;
    FruitSelect *s = w.add<FruitSelect>(fixed(3));
    s->editor()->setFocus();
    // Down opens a closed select from the keyboard, and Escape must then close it again.
    QTest::keyClick(s->editor(), Qt::Key_Down);
    QVERIFY(s->isPopupOpen());
    QTest::keyClick(s->editor(), Qt::Key_Escape);
    QVERIFY(!s->isPopupOpen());
}

void TestSelect::arrowsMoveThroughTheEntries()
{
    Window w;
    QList<std::optional<int>> reported;
    FruitSelect::Config c = fixed(4);
    c.value = 1;
    c.onValueChanged = [&](const std::optional<int> &v) { reported.append(v); };
    FruitSelect *s = w.add<FruitSelect>(c);
    QLineEdit *editor = s->editor();
    QTest::keyClick(editor, Qt::Key_Down); // opens
    // Moving starts at the chosen entry: Down goes from 1 to 2, Down to 3, Up back to 2. Return
    // then reports 2, once.
    QTest::keyClick(editor, Qt::Key_Down);
    QTest::keyClick(editor, Qt::Key_Down);
    QTest::keyClick(editor, Qt::Key_Up);
    QVERIFY(reported.isEmpty()); // moving reports nothing
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(reported, (QList<std::optional<int>>{2}));
    QVERIFY(!s->isPopupOpen());
    QCOMPARE(editor->text(), QStringLiteral("Fruit 2"));
    // Escape puts the chosen entry back.
    QTest::keyClick(editor, Qt::Key_Down);
    // Moves on from the chosen 2 to 3, so Escape has a move to undo.
    QTest::keyClick(editor, Qt::Key_Down);
    QTest::keyClick(editor, Qt::Key_Escape);
    QVERIFY(!s->isPopupOpen());
    QCOMPARE(s->listController()->selectedItems().first().id, 2);
    QCOMPARE(editor->text(), QStringLiteral("Fruit 2"));
}

void TestSelect::reactiveSelectorRebuildsOnANewObject()
{
    // The selector compares shared pointers, which are equal when they point to the same object;
    // the text they hold does not matter.
    TValueNotifier<std::shared_ptr<QString>> source(std::make_shared<QString>(QStringLiteral("a")));
    QList<std::pair<QString, QString>> builds;
    TReactiveSelector<TValueNotifier<std::shared_ptr<QString>>, std::shared_ptr<QString>> selector(
        {.controller = &source,
         .selector = [](const std::shared_ptr<QString> &v) { return v; },
         .builder = [&](QWidget *parent, const std::shared_ptr<QString> &now,
                        const std::optional<std::shared_ptr<QString>> &before) -> QWidget * {
             // The first build has no earlier value and is recorded with "-". Later ones record
             // the old text beside the new.
             builds.append({*now, before ? **before : QStringLiteral("-")});
             return new QWidget(parent);
         }});
    QCOMPARE(builds.size(), 1);
    source.notifyListeners(); // the same object: nothing
    QCOMPARE(builds.size(), 1);
    source.setValue(std::make_shared<QString>(QStringLiteral("a"))); // equal text, new object
    QCOMPARE(builds.size(), 2);
    QCOMPARE(builds.last(), (std::pair<QString, QString>(QStringLiteral("a"), QStringLiteral("a"))));
}

void TestSelect::readOnlyFormSelectOffersNoChoice()
{
    TFieldProp<std::optional<int>> prop(2, true); // outlives the select holding its notifier
    Window w;
    TFormSelectOptions<Fruit, int, int> options;
    options.readOnly = true;
    options.itemValue = [](const Fruit &f) { return std::optional<int>(f.id); };
    const TFormField field = TFormField::select<Fruit, int, int>(
        prop, QStringLiteral("Fruit"), [](const Fruit &f) { return f.name; },
        [](TLoadOptions) -> QCoro::Task<TLoadResult<Fruit>> {
            co_return TLoadResult<Fruit>{fruits(3), 3};
        },
        options);
    // The cast holds because the field was made by select() with the same three types as
    // FruitSelect.
    auto *s = static_cast<FruitSelect *>(field.build(&w.widget));
    s->setGeometry(100, 100, 300, 60);
    s->show();
    // The value 2 is there from the start, but its text is known once the loader has delivered the
    // item.
    QTRY_COMPARE(s->editor()->text(), QStringLiteral("Fruit 2"));

    QTest::mouseClick(s->editor(), Qt::LeftButton, {}, s->editor()->rect().center());
    QVERIFY(!s->isPopupOpen());
    s->editor()->setFocus();
    QTest::keyClick(s->editor(), Qt::Key_Down);
    QVERIFY(!s->isPopupOpen());
    QTest::keyClicks(s->editor(), QStringLiteral("x"));
    QCOMPARE(s->editor()->text(), QStringLiteral("Fruit 2"));
    // Either form will do: no clear icon at all, or one that is hidden.
    QVERIFY(!s->decorator()->clearIcon() || !s->decorator()->clearIcon()->isVisibleTo(s));
    QCOMPARE(prop.value(), std::optional<int>(2));
}

// The test class is declared in a .cpp file, so the code moc generates for it has to be included
// after it.
QTEST_MAIN(TestSelect)
#include "tst_select.moc"
