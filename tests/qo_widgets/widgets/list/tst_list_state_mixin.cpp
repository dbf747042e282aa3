/*
 * Checks which controller a list's mixin binds and what it does with it: one handed in from
 * outside is used and left alive, otherwise the factory's is used and destroyed with the mixin.
 * Each test calls initializeController before anything else, then refreshes the bound controller
 * directly or sends changes through updateConfig. A counter raised by the listener tells which
 * controller the mixin is listening to.
 */
#include "list_test_row.h"
#include "scripted_page_loader.h"

#include "qo_widgets/widgets/list/t_list_state_mixin.h"

#include <QtTest>

namespace {
using Controller = TListController<ListTestRow, int>;
using Mixin = TListStateMixin<ListTestRow, int>;
int rowKey(const ListTestRow &row)
{
    return row.id;
}

std::unique_ptr<Controller> built(const QList<ListTestRow> &items, int size)
{
    // The loader is empty, so the rows come from items alone and a refresh needs no reply from a
    // test.
    return std::make_unique<Controller>(&rowKey, Controller::Loader{},
                                        TListControllerOptions<ListTestRow>{.items = items, .itemsPerPage = size});
}
} // namespace

class TstListStateMixin : public QObject
{
    Q_OBJECT

private slots:
    void ownedOrExternal_data();
    void ownedOrExternal();
    void configUpdates();
    void newExternalMovesTheListener();
};

void TstListStateMixin::ownedOrExternal_data()
{
    QTest::addColumn<bool>("external");
    QTest::newRow("external: taken, never disposed") << true;
    QTest::newRow("built: owned, disposed with the control") << false;
}

void TstListStateMixin::ownedOrExternal()
{
    QFETCH(bool, external);
    // The two controllers differ in page size, 7 here and 6 from the factory, so that
    // providedItemsPerPage() shows which one was bound.
    auto given = built(ScriptedPageLoader::rows(3), 7);
    int notified = 0;
    // Turns null by itself when the controller is deleted, which makes it readable after the
    // mixin's scope has ended.
    QPointer<Controller> bound;
    {
        Mixin mixin;
        mixin.initializeController(
            external ? given.get() : nullptr, [] { return built(ScriptedPageLoader::rows(5), 6); },
            [&notified] { ++notified; });
        bound = mixin.controller();
        QCOMPARE(mixin.isControllerOwned(), !external);
        QCOMPARE(mixin.providedItemsPerPage(), external ? 7 : 6);
        mixin.controller()->handleRefresh();
        QCOMPARE(notified, 1);
    }
    QCOMPARE(bound.isNull(), !external);
    if (external) {
        QVERIFY(!given->isDisposed());
        given->handleRefresh();
        QCOMPARE(notified, 1); // the listener went with the control
    }
}

void TstListStateMixin::configUpdates()
{
    Mixin mixin;
    const QList<ListTestRow> items = ScriptedPageLoader::rows(20);
    mixin.initializeController(nullptr, [&items] { return built(items, 5); }, {});
    Controller *controller = mixin.controller();

    mixin.updateConfig(nullptr, 5, 8, items, items);
    QCOMPARE(controller->state().itemsPerPage, 8);
    QCOMPARE(controller->localItems().size(), 20);

    QList<ListTestRow> fewer = items.mid(0, 4);
    // The shorter list must reach the controller already bound: replacing the controller would
    // drop its state.
    mixin.updateConfig(nullptr, 8, 8, items, fewer);
    QCOMPARE(controller->localItems().size(), 4);
    QCOMPARE(mixin.controller(), controller);
}

void TstListStateMixin::newExternalMovesTheListener()
{
    auto first = built(ScriptedPageLoader::rows(3), 3);
    auto second = built(ScriptedPageLoader::rows(3), 9);
    int notified = 0;
    Mixin mixin;
    mixin.initializeController(first.get(), {}, [&notified] { ++notified; });
    mixin.updateConfig(second.get(), 3, 3, std::nullopt, std::nullopt);
    QCOMPARE(mixin.controller(), second.get());
    // The 9 comes from the new controller, not from the page sizes of 3 passed to updateConfig.
    QCOMPARE(mixin.providedItemsPerPage(), 9);
    first->handleRefresh();
    QCOMPARE(notified, 0);
    second->handleRefresh();
    QCOMPARE(notified, 1);
    QVERIFY(!first->isDisposed());
}

QTEST_MAIN(TstListStateMixin)
#include "tst_list_state_mixin.moc"
