/*
 * Runs TCrudTable the way a user does, over small lists held in memory. Most tests take a config
 * from Screen, change what they are about, show it, press buttons found by their accessible names,
 * and then compare the keys in the active and archive lists with the calls that reached the
 * callbacks. Forms record their own creation, reset and destruction, since the table must let go
 * of them whatever the outcome. The dialog tests go through the toolkit's real modal with a
 * DialogForm instead. Actions run as coroutines and deletions are deferred, so settle or a waiting
 * check has to follow an action before its result is read.
 */
#include "../table/table_test_row.h"

#include "qo_widgets/helpers/appearance/t_theme_host.h"
#include "qo_widgets/widgets/crud_table/t_crud_table.h"
#include "qo_widgets/widgets/dropdown/t_dropdown.h"
#include "qo_widgets/widgets/dropdown/t_dropdown_overlay_item.h"
#include "qo_widgets/widgets/form/t_field_prop.h"
#include "qo_widgets/widgets/modal/t_modal_service.h"
#include "qo_widgets/widgets/tabs/t_tabs.h"
#include "qo_widgets/widgets/tabs/tab_renderer.h"
#include "qo_widgets/widgets/text_field/t_text_field.h"
#include "support/event_loop_idle.h"

#include <QCoroSignal>
#include <QCoroTimer>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Row = TableTestRow;
using Controller = TListController<Row, int>;
using Header = TTableHeader<Row, int>;

// A form that says what happened to it.
struct Log
{
    int made = 0;
    int destroyed = 0;
    int reset = 0;
    int disposed = 0;
    QList<int> shownFor; // -1: a create form
};

struct TestForm
{
    // Holds the log by bare pointer, so the log has to outlive the form; Screen sees to this by
    // declaring its log as the first member, destroyed last.
    TestForm(Log *log, int id) : log(log), id(id) { ++log->made; }
    ~TestForm() { ++log->destroyed; }
    void reset() { ++log->reset; }
    void dispose() { ++log->disposed; }
    Log *log;
    int id;
    // Copied into the row by the create and update callbacks, so a saved row reads "Saved" while
    // an untouched one still reads "Name 1".
    QString name = QStringLiteral("Saved");
};

using Crud = TCrudTable<Row, int, TestForm>;

// A form of the toolkit's form system, shown by its own dialog.
struct DialogForm : TFormBase
{
    // The window and the counter are optional. Without both, the destructor only counts itself and
    // does not look for editors.
    explicit DialogForm(int *destroyed, QWidget *window = nullptr, int *editorsLeft = nullptr)
        : destroyed(destroyed), window(window), editorsLeft(editorsLeft)
    {
    }
    ~DialogForm() override
    {
        // Counted first and without conditions, so a form destroyed twice or never shows up in the
        // tests.
        ++*destroyed;
        // The dialog's fields must be gone before the values they are bound to.
        if (window && editorsLeft)
            *editorsLeft = int(window->findChildren<QLineEdit *>().size());
    }
    // The field is bound to the member name, so what the user types can be read from the form
    // while it lives.
    QList<TFormField> fields() override { return {TFormField::text(name, QStringLiteral("Name"))}; }
    QString formTitle() const override { return QStringLiteral("Row"); }
    // Starts as "Typed", which lets a test that types nothing still recognise the value that was
    // saved.
    TFieldProp<std::optional<QString>> name{QStringLiteral("Typed"), true};
    int *destroyed;
    QWidget *window;
    int *editorsLeft;
};

// Ids run upwards from the given start: rows(2, 100) gives 100 and 101, with codes C100 and C101.
QList<Row> rows(int n, int from = 1)
{
    QList<Row> out;
    for (int i = from; i < from + n; ++i)
        out.append({i, QStringLiteral("C%1").arg(i), QStringLiteral("Name %1").arg(i)});
    return out;
}

// The loader is empty, so the list works on the rows handed over here and fetches nothing. Ten
// rows fit a page, more than the tests using it put in, so paging stays out of the way. The key is
// the row's id.
std::unique_ptr<Controller> controller(int n, int from = 1)
{
    return std::make_unique<Controller>([](const Row &r) { return r.id; }, Controller::Loader{},
                                        TListControllerOptions<Row>{.items = rows(n, from), .itemsPerPage = 10});
}

// Two columns only; the actions column is added by the table, which is why tests expect three
// headers on the active tab.
QList<Header> columns()
{
    return {{.title = QStringLiteral("Code"), .value = [](const Row &r) { return QVariant(r.code); }},
            {.title = QStringLiteral("Name"), .value = [](const Row &r) { return QVariant(r.name); }}};
}

// A coroutine that ends without waiting, for permission checks whose answer should be there at
// once.
QCoro::Task<bool> answer(bool value)
{
    co_return value;
}

// Takes the theme in force at the time of the call and drops the list's animation, so rows stand
// at their final place when a test measures or clicks them.
TTableTheme plainTheme()
{
    TTableTheme t = ViewContextX::theme().tableTheme;
    t.listTheme.animationBuilder = nullptr;
    return t;
}

// Handling one event can post another, hence several rounds. Deferred deletions are sent by hand
// because processEvents, called outside a running event loop, leaves them waiting. No time passes
// here, so anything that hangs on a timer needs a QTRY check instead.
void settle()
{
    for (int i = 0; i < 8; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A window holding one record table, with the whole road of a screen: forms, saves
// and the lists.
struct Screen
{
    Log log;
    bool save = true; // the dialog's answer
    // Left empty, the callback throws instead of answering.
    std::optional<bool> result = true; // what archive, restore and delete answer
    // When false, the create callback returns no row, which stands for a save the service did not
    // accept.
    bool createAnswers = true;
    // What reached the callbacks, in order, as text such as "update 1" or "archive 1". Create
    // carries no key, as the row has none yet.
    QList<QString> calls;
    // The table gets bare pointers to both lists, so they stay owned here and must not be replaced
    // once config has been called.
    std::unique_ptr<Controller> active = controller(3);
    std::unique_ptr<Controller> archive = controller(2, 100);
    QWidget window;
    // A child of the window, yet deleted by the destructor below, before any member goes.
    Crud *table = nullptr;

    // The callbacks capture this, so the Screen must stay where it is for as long as the table
    // lives. Without an archive only the list pointer is null; the archive, restore and delete
    // callbacks are set all the same.
    Crud::Config config(bool withArchive = true)
    {
        Crud::Config c;
        c.headers = columns();
        c.controller = active.get();
        c.archiveController = withArchive ? archive.get() : nullptr;
        c.createForm = [this] { return std::make_unique<TestForm>(&log, -1); };
        c.editForm = [this](const Row &row) { return std::make_unique<TestForm>(&log, row.id); };
        // Save runs the submit; a refused one then closes the dialog as Cancel would.
        c.showForm = [this](ViewContext, TestForm &form, TCrudFormSubmit<TestForm> submit) -> QCoro::Task<bool> {
            // Takes the place of the dialog: notes whose form was opened, then answers at once as
            // the user would.
            log.shownFor.append(form.id);
            // Leaving without calling submit is what Cancel does, so no callback runs and nothing
            // is saved.
            if (!save)
                co_return false;
            auto saving = submit(form);
            co_return co_await saving;
        };
        c.onCreate = [this](TestForm &form) -> QCoro::Task<std::optional<Row>> {
            calls << QStringLiteral("create");
            // The call is noted before this, so a failed save still counts as one call.
            if (!createAnswers)
                co_return std::nullopt;
            // Key 50 is in neither list, so the row can be added without a clash.
            co_return Row{50, QStringLiteral("NEW"), form.name};
        };
        c.onUpdate = [this](const Row &row, TestForm &form) -> QCoro::Task<std::optional<Row>> {
            calls << QStringLiteral("update %1").arg(row.id);
            co_return Row{row.id, row.code, form.name};
        };
        // Makes the three callbacks that differ only in name. The name is captured by value,
        // because this function has returned long before a callback runs.
        const auto answerFor = [this](QString what) {
            return [this, what](const Row &row) -> QCoro::Task<bool> {
                calls << QStringLiteral("%1 %2").arg(what).arg(row.id);
                // Thrown inside a coroutine, so the exception is kept in the task and comes out
                // where the table awaits it, not at the call.
                if (!result)
                    throw std::runtime_error("refused");
                co_return *result;
            };
        };
        c.onArchive = answerFor(QStringLiteral("archive"));
        c.onRestore = answerFor(QStringLiteral("restore"));
        c.onDelete = answerFor(QStringLiteral("delete"));
        c.theme = plainTheme();
        return c;
    }

    // The window has no layout, so the table must be given its size as well; tests that change the
    // width later resize both for the same reason.
    void show(Crud::Config c)
    {
        table = new Crud(std::move(c), &window);
        window.resize(1100, 800);
        table->resize(1100, 800);
        window.show();
        settle();
    }

    // Runs before the members are destroyed, so the table never outlives the lists and the log it
    // points to. A test that has deleted the table itself must set the pointer to null.
    ~Screen() { delete table; }

    // The buttons of the row shown at `row` on a content's table.
    TCrudRowActions *actionsOf(int content, int row)
    {
        Controller *list = table->controllerAt(content);
        // A row past the end gives null, which button and buttonNames pass on as null or an empty
        // list.
        if (row >= list->state().displayItems.size())
            return nullptr;
        // The row's widget carries its key as text, so it is matched by that and not by its place
        // among the children. Hidden widgets are passed over, as they may belong to content that
        // is not shown.
        const QString key = QString::number(list->state().displayItems.at(row).key());
        const auto all = table->tableAt(content)->template findChildren<TCrudRowActions *>();
        for (TCrudRowActions *a : all)
            if (a->isVisible() && a->row() == key)
                return a;
        return nullptr;
    }

    // Null when the row, the name or a visible button is missing; press then reports the failure.
    TButton *button(int content, int row, const QString &name)
    {
        TCrudRowActions *a = actionsOf(content, row);
        if (!a)
            return nullptr;
        for (TButton *b : a->buttons())
            if (b->accessibleName() == name && b->isVisible())
                return b;
        return nullptr;
    }

    // Names everything the row's buttons() returns, in that order, without asking whether each is
    // visible. An action refused by its permission is expected to be missing from that list.
    QStringList buttonNames(int content, int row)
    {
        QStringList names;
        if (TCrudRowActions *a = actionsOf(content, row))
            for (TButton *b : a->buttons())
                names << b->accessibleName();
        return names;
    }

    // Answers the question now open on this window and lets the action behind it finish. It fails
    // when no alert is shown.
    void confirm(bool yes)
    {
        TAlert *alert = TAlertService::shownAlert(&window);
        QVERIFY(alert);
        TButton *b = yes ? alert->confirmButton() : alert->cancelButton();
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        settle();
    }
};

// A null button fails here, so tests can pass on a lookup without checking it. QVERIFY leaves only
// this function: the test is marked as failed, but its caller goes on.
void press(TButton *b)
{
    QVERIFY(b);
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    settle();
}

// Keys in the order shown, so comparing them also checks the place of a new row. Tests with a
// local of the same name reach it as ::keys.
QList<int> keys(const Controller &c)
{
    QList<int> out;
    for (const auto &row : c.state().displayItems)
        out << row.key();
    return out;
}

} // namespace

// Needed for the result column of confirmations, where an empty value means that the callback
// throws.
Q_DECLARE_METATYPE(std::optional<bool>)

class TstCrudTable : public QObject
{
    Q_OBJECT

private slots:
    void withoutArchiveOrTabs();
    void singleActiveTab();
    void narrowTopBarKeepsTheTabs_data();
    void narrowTopBarKeepsTheTabs();
    void extraTabShowsItsContent();
    void actionsColumnWidths_data();
    void actionsColumnWidths();
    void createAndEdit_data();
    void createAndEdit();
    void createdKeyAlreadyShownIsLogged();
    void confirmations_data();
    void confirmations();
    void aMovedRecordShowsOnTheOtherTab_data();
    void aMovedRecordShowsOnTheOtherTab();
    void permissionHidesEditOnceAnswered();
    void pressAsksPermissionAgain_data();
    void pressAsksPermissionAgain();
    void samePredicateShapesKeepOwnAnswers();
    void viewSwitchCycles();
    void rowsFollowTheirHeaderWithoutABand_data();
    void rowsFollowTheirHeaderWithoutABand();
    void returnOpensEdit();
    void buttonsHaveAccessibleNames();
    void exportMenuByKeyboard_data();
    void exportMenuByKeyboard();
    void formDialogClosesAndFormGoes_data();
    void formDialogClosesAndFormGoes();
    void applicationThemeFollowsTheDarkSwitch();
    void tabsAndViewSwitchKeepTheKeyboard_data();
    void tabsAndViewSwitchKeepTheKeyboard();
    void keyboardRoundTripThroughARowDialog_data();
    void keyboardRoundTripThroughARowDialog();
};

void TstCrudTable::withoutArchiveOrTabs()
{
    Screen s;
    QPointer<Controller> own;
    {
        s.show(s.config(false));
        QVERIFY(!s.table->hasArchive());
        QVERIFY(!s.table->showTabs());
        QVERIFY(s.table->isArchiveControllerOwned());
        // A QPointer turns null when its object is destroyed, which shows after the table is
        // deleted whether the list it made for itself went too.
        own = s.table->archiveListController();
        QVERIFY(own);
        QVERIFY(own->state().displayItems.isEmpty());
        QVERIFY(s.table->topBar());
        QVERIFY(!s.table->topBar()->tabs());
        // Content 1 is the archive; without one it is never built.
        QVERIFY(!s.table->stack()->builtChild(1));
        delete s.table;
        // Cleared so that the destructor of Screen does not delete the table a second time.
        s.table = nullptr;
    }
    QVERIFY(!own); // made and disposed with the table
    QVERIFY(s.active->state().displayItems.size() == 3); // the screen's list is untouched
}

void TstCrudTable::singleActiveTab()
{
    Screen s;
    Crud::Config c = s.config();
    // The tabs given here win over the default pair: an archive list is set, yet no Archive tab is
    // added.
    c.config.tabs = QList<TTab>{{0, QStringLiteral("Active")}};
    s.show(c);
    QVERIFY(s.table->topBar()->tabs());
    QCOMPARE(s.table->topBar()->tabs()->config().tabs.size(), 1);
    QVERIFY(!s.table->stack()->builtChild(1));
}

void TstCrudTable::narrowTopBarKeepsTheTabs_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("desktop") << 1100;
    QTest::newRow("phone") << 380;
}

// However narrow the page, both tabs stay whole and clear of the search field.
void TstCrudTable::narrowTopBarKeepsTheTabs()
{
    QFETCH(int, width);
    Screen s;
    s.show(s.config());
    s.window.resize(width, 800);
    s.table->resize(width, 800);
    settle();
    TCrudTopBar *bar = s.table->topBar();
    QVERIFY(bar && bar->tabs() && bar->searchField());
    // Both rectangles are brought into the bar's coordinates, since the two controls may sit in
    // different parents and could not be compared otherwise.
    const QRect tabs(bar->tabs()->mapTo(bar, QPoint()), bar->tabs()->size());
    const QRect search(bar->searchField()->mapTo(bar, QPoint()), bar->searchField()->size());
    // Whole means at least the tabs' own minimum width; squeezed below that they would be cut off
    // even without touching the search field.
    QVERIFY2(tabs.width() >= bar->tabs()->minimumSizeHint().width(), qPrintable(QString::number(tabs.width())));
    QVERIFY(!tabs.intersects(search));
    QVERIFY(tabs.right() <= width && search.right() <= width);
}

void TstCrudTable::extraTabShowsItsContent()
{
    Screen s;
    auto sent = controller(4, 200);
    Crud::Config c = s.config(false);
    // Contents are numbered 0 for active and 1 for archive, and extra ones follow from 2, so the
    // tab with value 2 shows the first entry of contents.
    c.config.tabs = QList<TTab>{{0, QStringLiteral("Active")}, {2, QStringLiteral("Sent")}};
    c.config.contents = {{.headers = columns(), .controller = sent.get()}};
    QList<int> changed;
    c.config.onTabChanged = [&](int tab) { changed << tab; };
    s.show(c);
    QVERIFY(s.table->stack()->builtChild(0));
    QVERIFY(!s.table->stack()->builtChild(2)); // built when first shown

    // Calls the handler the table installed on its tabs, the same way a chosen tab reports itself.
    s.table->topBar()->tabs()->config().onChanged(2);
    settle();
    QCOMPARE(changed, QList<int>{2});
    QCOMPARE(s.table->currentTab(), 2);
    QVERIFY(s.table->stack()->builtChild(2));
    QVERIFY(!s.table->stack()->builtChild(1));
    QVERIFY(s.table->stack()->builtChild(0)); // kept, hidden
    // The extra tab has no actions column and its own rows.
    QCOMPARE(s.table->tableAt(2)->table()->headers().size(), 2);
    QCOMPARE(s.table->tableAt(2)->findChildren<TTableRowCard *>().size(), 4);
    QCOMPARE(s.table->topBar()->tabs()->config().value, 2);

    // Its search field serves its own list.
    QLineEdit *search = s.table->topBar()->searchField()->editor();
    // Of the keys 200 to 203 only 201 contains this text. The search takes effect after a while,
    // so the result is waited for, and the active list must keep its three rows.
    QTest::keyClicks(search, QStringLiteral("201"));
    QTRY_COMPARE_WITH_TIMEOUT(keys(*sent), QList<int>{201}, 3000);
    QCOMPARE(keys(*s.active).size(), 3);
}

void TstCrudTable::actionsColumnWidths_data()
{
    QTest::addColumn<int>("customs");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("archive");
    QTest::addColumn<double>("activeMax");
    QTest::addColumn<bool>("restore");
    QTest::addColumn<bool>("del");
    QTest::addColumn<double>("archiveMin");

    // The active column has a greatest width by number of buttons: 75 for one, 100 for two and 150
    // from three on, so five get no more than three. The archive column has a least width instead,
    // 50 for one button and 100 for two.
    QTest::newRow("one button") << 0 << false << true << 75.0 << true << false << 50.0;
    QTest::newRow("two") << 0 << true << true << 100.0 << true << true << 100.0;
    QTest::newRow("three") << 1 << true << true << 150.0 << false << true << 50.0;
    // Three custom actions with Edit and Archive make five on the active tab; custom ones do not
    // count on the archive tab, which has Restore and Delete.
    QTest::newRow("five") << 3 << true << true << 150.0 << true << true << 100.0;
}

void TstCrudTable::actionsColumnWidths()
{
    QFETCH(int, customs);
    QFETCH(bool, edit);
    QFETCH(bool, archive);
    QFETCH(double, activeMax);
    QFETCH(bool, restore);
    QFETCH(bool, del);
    QFETCH(double, archiveMin);
    Screen s;
    Crud::Config c = s.config();
    // An action without a callback has no button, and so takes no room in the column.
    if (!edit)
        c.onUpdate = nullptr;
    if (!archive)
        c.onArchive = nullptr;
    if (!restore)
        c.onRestore = nullptr;
    if (!del)
        c.onDelete = nullptr;
    // Each custom action is refused by its permission and still counts towards the width, so the
    // column does not change size as answers come in.
    for (int i = 0; i < customs; ++i)
        c.config.customActions.append({.label = QStringLiteral("Do %1").arg(i),
                                       .icon = QStringLiteral("star"),
                                       .permission = [](const Row &) { return answer(false); }});
    s.show(c);
    const QList<Header> active = s.table->activeHeaders();
    QCOMPARE(active.size(), 3);
    QCOMPARE(active.last().title, QStringLiteral("Actions"));
    QCOMPARE(*active.last().maxWidth, activeMax);
    const QList<Header> archived = s.table->archiveHeaders();
    QCOMPARE(*archived.last().minWidth, archiveMin);
    // The archive column may grow, so it must have no upper limit.
    QVERIFY(!archived.last().maxWidth);
}

void TstCrudTable::createAndEdit_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("save");
    QTest::addColumn<bool>("answers");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("name1");
    QTest::addColumn<int>("resets");

    QTest::newRow("create, cancel") << false << false << true << QList<int>{1, 2, 3} << "Name 1" << 0;
    // A new row goes to the front, so 50 comes before 1, 2 and 3.
    QTest::newRow("create, saved") << false << true << true << QList<int>{50, 1, 2, 3} << "Name 1" << 1;
    // Submit runs but the service returns no row: the list stays as it was and the form is not
    // reset.
    QTest::newRow("create, save failed") << false << true << false << QList<int>{1, 2, 3} << "Name 1" << 0;
    QTest::newRow("edit, cancel") << true << false << true << QList<int>{1, 2, 3} << "Name 1" << 0;
    QTest::newRow("edit, saved") << true << true << true << QList<int>{1, 2, 3} << "Saved" << 1;
}

void TstCrudTable::createAndEdit()
{
    QFETCH(bool, edit);
    QFETCH(bool, save);
    QFETCH(bool, answers);
    QFETCH(QList<int>, keys);
    QFETCH(QString, name1);
    QFETCH(int, resets);
    Screen s;
    s.save = save;
    s.createAnswers = answers;
    s.show(s.config());
    if (edit)
        press(s.button(0, 0, QStringLiteral("Edit")));
    else
        press(s.table->topBar()->addButton());
    // The first row has key 1, so its edit form is noted as 1, and a create form as -1.
    QCOMPARE(s.log.shownFor, QList<int>{edit ? 1 : -1});
    QCOMPARE(::keys(*s.active), keys);
    // The total must move with the rows shown: 4 after a saved create, otherwise 3.
    QCOMPARE(s.active->state().totalItems, int(keys.size()));
    // Row 1 is looked up by key because a created row pushes it from place 0 to place 1.
    QCOMPARE(s.active->state().displayItems.at(keys.indexOf(1)).data().name, name1);
    // The form is gone whatever the outcome; reset only after a save the service accepted.
    QCOMPARE(s.log.made, 1);
    QCOMPARE(s.log.destroyed, 1);
    QCOMPARE(s.log.reset, resets);
    // A cancelled dialog reaches no callback, while a failed save has made its one call.
    QCOMPARE(s.calls.size(), save ? 1 : 0);
}

void TstCrudTable::createdKeyAlreadyShownIsLogged()
{
    Screen s;
    Crud::Config c = s.config();
    // Key 2 is already in the list, so the row cannot be added: the list must stay whole and the
    // form must still be let go.
    c.onCreate = [](TestForm &) -> QCoro::Task<std::optional<Row>> { co_return Row{2, "dup", "dup"}; };
    s.show(c);
    // Registered before the press, as it only catches later messages. The test also fails if the
    // warning never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^__ TCrudTable action error: .*"));
    press(s.table->topBar()->addButton());
    QCOMPARE(keys(*s.active), (QList<int>{1, 2, 3}));
    QCOMPARE(s.log.destroyed, 1);
}

void TstCrudTable::confirmations_data()
{
    QTest::addColumn<int>("content");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("confirmText");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<std::optional<bool>>("result");
    QTest::addColumn<QList<int>>("activeKeys");
    QTest::addColumn<QList<int>>("archiveKeys");
    QTest::addColumn<QStringList>("calls");

    const QList<int> all{1, 2, 3};
    const QList<int> archived{100, 101};
    // Archiving takes row 1 out of the active list, but the archive keys stay the same: these
    // lists have no loader, so nothing is fetched again.
    QTest::newRow("archive confirmed") << 0 << "Archive"
                                       << "Archive" << true << std::optional<bool>(true) << QList<int>{2, 3}
                                       << archived << QStringList{"archive 1"};
    QTest::newRow("archive cancelled") << 0 << "Archive"
                                       << "Archive" << false << std::optional<bool>(true) << all << archived
                                       << QStringList{};
    // Refused and failed differ from cancelled by the call that was made; in all three cases both
    // lists stay as they were.
    QTest::newRow("archive refused") << 0 << "Archive"
                                     << "Archive" << true << std::optional<bool>(false) << all << archived
                                     << QStringList{"archive 1"};
    QTest::newRow("archive failed") << 0 << "Archive"
                                    << "Archive" << true << std::optional<bool>() << all << archived
                                    << QStringList{"archive 1"};
    QTest::newRow("restore confirmed") << 1 << "Restore"
                                       << "Restore" << true << std::optional<bool>(true) << all << QList<int>{101}
                                       << QStringList{"restore 100"};
    QTest::newRow("delete confirmed") << 1 << "Delete"
                                      << "Delete" << true << std::optional<bool>(true) << all << QList<int>{101}
                                      << QStringList{"delete 100"};
    QTest::newRow("delete cancelled") << 1 << "Delete"
                                      << "Delete" << false << std::optional<bool>(true) << all << archived
                                      << QStringList{};
    // A list whose archive deletes for good: the row's button and its question say so.
    QTest::newRow("archive that deletes, confirmed") << 0 << "Delete"
                                                     << "Delete" << true << std::optional<bool>(true)
                                                     << QList<int>{2, 3} << archived << QStringList{"archive 1"};
}

void TstCrudTable::confirmations()
{
    QFETCH(int, content);
    QFETCH(QString, button);
    QFETCH(QString, confirmText);
    QFETCH(bool, confirm);
    QFETCH(std::optional<bool>, result);
    QFETCH(QList<int>, activeKeys);
    QFETCH(QList<int>, archiveKeys);
    QFETCH(QStringList, calls);
    Screen s;
    s.result = result;
    Crud::Config c = s.config();
    // Only the last data row asks for Delete on the active tab. The call is still noted as
    // "archive 1", since onArchive runs under the other name.
    c.config.archiveDeletes = content == 0 && button == QStringLiteral("Delete");
    s.show(c);
    // The archive's table is built when its tab is first shown, so its buttons cannot be found
    // before the switch.
    if (content == 1) {
        s.table->topBar()->tabs()->config().onChanged(1);
        settle();
    }
    // The warning ends with the text of the exception thrown by the callback, and has to be
    // announced before the press that leads to it.
    if (!result)
        QTest::ignoreMessage(QtWarningMsg, "__ TCrudTable action error: refused");
    press(s.button(content, 0, button));
    TAlert *alert = TAlertService::shownAlert(&s.window);
    QVERIFY(alert);
    QCOMPARE(*alert->confirmButton()->config().text, confirmText);
    s.confirm(confirm);
    // After Cancel this list must be empty: the question comes before the callback, not after it.
    QCOMPARE(s.calls, calls);
    QCOMPARE(keys(*s.active), activeKeys);
    // Two after a confirmed archive, three otherwise, in step with the rows.
    QCOMPARE(s.active->state().totalItems, int(activeKeys.size()));
    QCOMPARE(keys(*s.archive), archiveKeys);
}

void TstCrudTable::aMovedRecordShowsOnTheOtherTab_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("otherShownBefore");
    QTest::addColumn<QList<int>>("activeKeys");
    QTest::addColumn<QList<int>>("archiveKeys");

    // Restoring takes the archive's first row, 100, and leaves 101 there; the active list then
    // ends with 100, as the service sorts by id.
    QTest::newRow("restored, active shown") << 1 << "Restore" << true << QList<int>{1, 2, 100} << QList<int>{101};
    QTest::newRow("archived, archive shown") << 0 << "Archive" << true << QList<int>{2} << QList<int>{1, 100, 101};
    QTest::newRow("archived, archive not shown yet")
        << 0 << "Archive" << false << QList<int>{2} << QList<int>{1, 100, 101};
    QTest::newRow("deleted stays gone") << 1 << "Delete" << true << QList<int>{1, 2} << QList<int>{101};
}

// Both tabs ask the service: a record archived or restored on one tab is on the other
// when the user turns to it, without leaving the page.
void TstCrudTable::aMovedRecordShowsOnTheOtherTab()
{
    QFETCH(int, from);
    QFETCH(QString, button);
    QFETCH(bool, otherShownBefore);
    QFETCH(QList<int>, activeKeys);
    QFETCH(QList<int>, archiveKeys);

    // These two lists play the service. The loaders and the move callbacks share them, so a record
    // moved by a callback is in the answer to the next load.
    auto activeRows = std::make_shared<QList<Row>>(rows(2));
    auto archivedRows = std::make_shared<QList<Row>>(rows(2, 100));
    const auto serving = [](std::shared_ptr<QList<Row>> held) {
        return [held](TLoadOptions options) -> QCoro::Task<TLoadResult<Row>> {
            TLoadResult<Row> result;
            // Sorted at each load, so a moved row that was appended at the end still comes back in
            // order of id.
            std::sort(held->begin(), held->end(), [](const Row &a, const Row &b) { return a.id < b.id; });
            // With ten rows a page, page 1 starts at 0 and page 2 at 10; past the end mid gives an
            // empty list. The cast widens the number before it is multiplied.
            result.items = held->mid(qsizetype(options.page - 1) * options.itemsPerPage, options.itemsPerPage);
            result.totalItems = int(held->size());
            co_return result;
        };
    };
    const auto key = [](const Row &r) { return r.id; };
    Screen s;
    // Replaced before config is called, because the config takes the bare pointers of the lists
    // held at that moment.
    s.active = std::make_unique<Controller>(key, serving(activeRows));
    s.archive = std::make_unique<Controller>(key, serving(archivedRows));
    Crud::Config c = s.config();
    // Takes the row out of one list and puts it into the other; with no second list the row is
    // simply deleted.
    const auto move = [](std::shared_ptr<QList<Row>> out, std::shared_ptr<QList<Row>> in) {
        return [out, in](const Row &row) -> QCoro::Task<bool> {
            out->removeIf([&row](const Row &r) { return r.id == row.id; });
            if (in)
                in->append(row);
            co_return true;
        };
    };
    c.onArchive = move(activeRows, archivedRows);
    c.onRestore = move(archivedRows, activeRows);
    c.onDelete = move(archivedRows, nullptr);
    s.show(c);
    QTRY_COMPARE(keys(*s.active), (QList<int>{1, 2}));
    // Tab 0 becomes 1 and tab 1 becomes 0.
    const int other = 1 - from;
    // The archive is opened first when the test starts there, or when it must have loaded before
    // the record moves. In "archived, archive not shown yet" this is skipped, so its first load
    // comes after the move.
    if (otherShownBefore || from == 1) {
        s.table->topBar()->tabs()->config().onChanged(1);
        QTRY_COMPARE(keys(*s.archive), (QList<int>{100, 101}));
    }
    if (from == 0) {
        s.table->topBar()->tabs()->config().onChanged(0);
        settle();
    }

    press(s.button(from, 0, button));
    s.confirm(true);
    // Turning to the other tab is what must bring in the moved record; nothing else in the test
    // asks that list to load again.
    s.table->topBar()->tabs()->config().onChanged(other);
    QTRY_COMPARE(keys(*s.active), activeKeys);
    QTRY_COMPARE(keys(*s.archive), archiveKeys);
}

void TstCrudTable::permissionHidesEditOnceAnswered()
{
    Screen s;
    Crud::Config c = s.config();
    int asked = 0;
    // The answers wait for the gate, so the first drawing is seen for sure.
    QTimer gate;
    gate.setSingleShot(true);
    c.config.canEdit = [&](const Row &row) -> QCoro::Task<bool> {
        ++asked;
        // Worked out before the wait: the coroutine keeps only a reference to the row, which need
        // not be valid any more when it resumes.
        const bool allowed = row.id != 2;
        co_await qCoro(&gate, &QTimer::timeout);
        co_return allowed;
    };
    s.show(c);
    // Drawn at first for every row, hidden where the answer is false once it arrives.
    QCOMPARE(s.buttonNames(0, 1), (QStringList{"Edit", "Archive"}));
    // Kept to check below that hiding a button leaves the column's width alone.
    const double maxWidth = *s.table->activeHeaders().last().maxWidth;
    // Fires on the next turn of the event loop and lets all three waiting answers go on.
    gate.start(0);
    QTRY_COMPARE(s.buttonNames(0, 1), QStringList{"Archive"});
    QCOMPARE(s.buttonNames(0, 0), (QStringList{"Edit", "Archive"}));
    QCOMPARE(*s.table->activeHeaders().last().maxWidth, maxWidth);
    QCOMPARE(asked, 3); // once per row
    s.table->setViewMode(0); // a rebuild asks nothing again
    settle();
    QCOMPARE(asked, 3);
}

void TstCrudTable::pressAsksPermissionAgain_data()
{
    QTest::addColumn<int>("laterAnswer"); // 0 false, 1 true, 2 failure
    QTest::addColumn<bool>("runs");
    QTest::newRow("still allowed") << 1 << true;
    QTest::newRow("now refused") << 0 << false;
    QTest::newRow("check fails") << 2 << false;
}

void TstCrudTable::pressAsksPermissionAgain()
{
    QFETCH(int, laterAnswer);
    QFETCH(bool, runs);
    Screen s;
    Crud::Config c = s.config();
    int state = 1;
    // Reads state at each call, by reference, so the test can change the answer after the buttons
    // have been drawn.
    const auto check = [&state](const Row &) -> QCoro::Task<bool> {
        // A check that throws must count as a refusal, not as leave to go on.
        if (state == 2)
            throw std::runtime_error("no answer");
        co_return state == 1;
    };
    c.config.canEdit = check;
    QList<int> ran;
    c.config.customActions = {{.label = QStringLiteral("Send"),
                               .icon = QStringLiteral("send"),
                               .onPressed = [&ran](const Row &row) -> QCoro::Task<> {
                                   ran << row.id;
                                   co_return;
                               },
                               .permission = check}};
    s.show(c);
    // Both are found while the first answer, true, still holds.
    TButton *edit = s.button(0, 0, QStringLiteral("Edit"));
    TButton *send = s.button(0, 0, QStringLiteral("Send"));
    QVERIFY(edit && send);
    state = laterAnswer; // the cached answer is stale now
    press(edit);
    QCOMPARE(s.log.shownFor.size(), runs ? 1 : 0);
    // Looked up again, since the first press may have replaced the row after a save or hidden the
    // button after a refusal. If the button is still there, pressing it must run its own check.
    if (TButton *again = s.button(0, 0, QStringLiteral("Send")))
        press(again);
    QCOMPARE(ran, runs ? QList<int>{1} : QList<int>{});
    if (!runs) // the refusal hides the buttons
        QCOMPARE(s.buttonNames(0, 0), QStringList{"Archive"});
}

void TstCrudTable::samePredicateShapesKeepOwnAnswers()
{
    Screen s;
    Crud::Config c = s.config();
    // Two predicates with the same signature and different answers. If answers were kept by the
    // kind of predicate, the false one would hide Edit, or the true one would show Change
    // Password.
    const auto yes = [](const Row &) { return answer(true); };
    const auto no = [](const Row &) { return answer(false); };
    c.config.canEdit = yes;
    c.config.customActions = {
        {.label = QStringLiteral("Change Password"), .icon = QStringLiteral("key"), .permission = no}};
    s.show(c);
    QCOMPARE(s.buttonNames(0, 0), (QStringList{"Edit", "Archive"}));
}

void TstCrudTable::viewSwitchCycles()
{
    Screen s;
    s.show(s.config());
    // From mode 0 the presses lead to 1, 2 and back to 0; the first two show cards and the last
    // the table.
    const QList<bool> cards{true, true, false};
    for (int i = 0; i < 3; ++i) {
        // Fetched in each round, because the bar and its switch may be built anew when the view
        // changes.
        TButtonGroup *sw = s.table->topBar()->viewSwitch();
        press(sw->buttons().first());
        QCOMPARE(s.table->viewMode(), (i + 1) % 3);
        QCOMPARE(s.table->tableAt(0)->table()->isCardView(), cards[i]);
    }
    QCOMPARE(s.table->tableAt(0)->findChildren<TTableRowCard *>().size(), 3);
}

void TstCrudTable::rowsFollowTheirHeaderWithoutABand_data()
{
    QTest::addColumn<int>("viewMode");
    QTest::addColumn<int>("width");
    QTest::newRow("table") << 0 << 1100;
    QTest::newRow("cards") << 1 << 1100;
    QTest::newRow("cards, narrow") << 1 << 420;
}

// The first row starts where the column titles (or, over cards, the top bar and its space
// below) end: the header is as tall as what it shows.
void TstCrudTable::rowsFollowTheirHeaderWithoutABand()
{
    QFETCH(int, viewMode);
    QFETCH(int, width);
    Screen s;
    s.show(s.config());
    s.table->setViewMode(viewMode);
    s.window.resize(width, 800);
    s.table->resize(width, 800);
    settle();
    TTable<Row, int> *table = s.table->tableAt(0)->table();
    // The table view has column titles above its rows; the card views have none, so the top bar is
    // the nearest thing above.
    QWidget *above = viewMode == 0 ? static_cast<QWidget *>(table->rowHeader()) : s.table->topBar();
    QVERIFY(above);
    QWidget *first = nullptr;
    // Children come in no promised order of position, so the first row is the one with the
    // smallest y.
    for (QWidget *row : table->list()->view()->viewport()->findChildren<QWidget *>(
             QRegularExpression(QStringLiteral("^list_item_")), Qt::FindDirectChildrenOnly))
        if (!first || row->y() < first->y())
            first = row;
    QVERIFY(first);
    // Both edges are measured in the table's coordinates, as the header and the rows have
    // different parents.
    const int bottom = above->mapTo(table, QPoint(0, above->height())).y();
    const int top = first->mapTo(table, QPoint()).y();
    // One pixel is allowed for rounding. A negative gap fails too, as the row would then lie under
    // the header.
    QVERIFY2(top - bottom >= 0 && top - bottom <= 1,
             qPrintable(QStringLiteral("band of %1 px").arg(top - bottom)));
    // What the header shows fills it: the top bar's space below is its own 20.
    const QWidget *part = table->list()->view()->viewport()->findChild<QWidget *>(QStringLiteral("list_header"));
    // A list without this part skips the check; where it exists, its height must be what its
    // layout needs at that width.
    if (part)
        QCOMPARE(part->height(), part->layout()->totalHeightForWidth(part->width()));
}

void TstCrudTable::returnOpensEdit()
{
    Screen s;
    // The dialog is left as if cancelled, so the test is about opening the form and no row
    // changes.
    s.save = false;
    s.show(s.config());
    QVERIFY(QTest::qWaitForWindowExposed(&s.window));
    TTable<Row, int> *table = s.table->tableAt(0)->table();
    table->setFocus();
    // One Down leads to the second row, which is why the form opened is that of key 2.
    QTest::keyClick(table, Qt::Key_Down);
    QTest::keyClick(table, Qt::Key_Return);
    settle();
    QCOMPARE(s.log.shownFor, QList<int>{2});
}

void TstCrudTable::buttonsHaveAccessibleNames()
{
    Screen s;
    s.show(s.config());
    TCrudTopBar *bar = s.table->topBar();
    QCOMPARE(bar->addButton()->accessibleName(), QStringLiteral("Add New"));
    QCOMPARE(bar->exportButton()->accessibleName(), QStringLiteral("Export"));
    QCOMPARE(bar->viewSwitch()->buttons().first()->accessibleName(), QStringLiteral("Table View"));
    QCOMPARE(bar->searchField()->editor()->accessibleName(), QStringLiteral("Search..."));
    QCOMPARE(s.buttonNames(0, 0), (QStringList{"Edit", "Archive"}));
}

void TstCrudTable::exportMenuByKeyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("suffix");
    // Return, Space and Down each open the menu with its first entry focused, so entry 1, the CSV
    // one, takes one more Down.
    QTest::newRow("return, pdf") << int(Qt::Key_Return) << 0 << "pdf";
    QTest::newRow("space, csv") << int(Qt::Key_Space) << 1 << "csv";
    QTest::newRow("down, csv") << int(Qt::Key_Down) << 1 << "csv";
}

void TstCrudTable::exportMenuByKeyboard()
{
    QFETCH(int, key);
    QFETCH(int, entry);
    QFETCH(QString, suffix);
    // Declared before the Screen, so the folder is still there until the table that writes into it
    // is gone.
    QTemporaryDir dir;
    Screen s;
    s.show(s.config());
    s.table->setExportFolder(dir.path());
    s.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&s.window));
    TCrudTopBar *bar = s.table->topBar();
    bar->exportButton()->setFocus();
    QVERIFY(bar->exportButton()->hasFocus()); // Tab reaches it
    QTest::keyClick(bar->exportButton(), Qt::Key(key));
    QVERIFY(bar->exportMenu()->isMenuShown());
    const auto entries = bar->exportMenu()->menu()->entries();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries[0]->accessibleName(), QStringLiteral("Export as PDF"));
    QCOMPARE(entries[1]->accessibleName(), QStringLiteral("Export as CSV"));
    QVERIFY(entries[0]->hasFocus());
    if (entry == 1)
        QTest::keyClick(entries[0], Qt::Key_Down);
    QVERIFY(entries[entry]->hasFocus());
    QTest::keyClick(entries[entry], Qt::Key_Return);
    // The path is set only when the export is done, so it is waited for before the file is looked
    // at.
    QTRY_VERIFY(!s.table->lastExportPath().isEmpty());
    QVERIFY(s.table->lastExportPath().endsWith(QLatin1Char('.') + suffix));
    QVERIFY(QFileInfo(s.table->lastExportPath()).size() > 0);
}

void TstCrudTable::formDialogClosesAndFormGoes_data()
{
    QTest::addColumn<QString>("press");
    QTest::addColumn<bool>("saveAnswers");
    QTest::addColumn<QList<int>>("keys");
    // Unsettled: the click comes outside any event loop and only QTRY's waits follow, so
    // deferred deletions arrive in another order than inside the running program.
    QTest::addColumn<bool>("unsettled");
    QTest::newRow("cancel") << "Cancel" << true << QList<int>{1, 2, 3} << false;
    QTest::newRow("save") << "Save" << true << QList<int>{60, 1, 2, 3} << false;
    QTest::newRow("save failed") << "Save" << false << QList<int>{1, 2, 3} << false;
    QTest::newRow("cancel, unsettled") << "Cancel" << true << QList<int>{1, 2, 3} << true;
    QTest::newRow("save, unsettled") << "Save" << true << QList<int>{60, 1, 2, 3} << true;
}

void TstCrudTable::formDialogClosesAndFormGoes()
{
    QFETCH(QString, press);
    QFETCH(bool, saveAnswers);
    QFETCH(QList<int>, keys);
    QFETCH(bool, unsettled);
    // Declared before the window, and so still alive whenever the window or the table goes.
    auto active = controller(3);
    QWidget window;
    window.resize(1100, 800);
    int destroyed = 0;
    // Starts at -1, which no count can give, so a form that was never destroyed cannot pass by
    // chance.
    int editorsLeft = -1;
    QString savedName;
    TCrudTable<Row, int, DialogForm>::Config c;
    c.headers = columns();
    c.controller = active.get();
    // The form gets the window so that, as it is destroyed, it can count the editors still in it.
    c.createForm = [&] { return std::make_unique<DialogForm>(&destroyed, &window, &editorsLeft); };
    c.onCreate = [&](DialogForm &form) -> QCoro::Task<std::optional<Row>> {
        savedName = form.name.value().value_or(QString());
        if (!saveAnswers)
            co_return std::nullopt;
        co_return Row{60, QStringLiteral("N"), savedName};
    };
    c.theme = plainTheme();
    auto *table = new TCrudTable<Row, int, DialogForm>(std::move(c), &window);
    table->resize(1100, 800);
    window.show();
    settle();
    // The page has editors of its own, such as the search field. The form must find this same
    // number when it goes, meaning the dialog's field went first.
    const int editorsBefore = int(window.findChildren<QLineEdit *>().size());
    ::press(table->topBar()->addButton());
    QTRY_VERIFY(!TModalService::openRoutes(&window).isEmpty());
    TButton *button = nullptr;
    // Looks through the whole window by the text on the button, as the dialog's buttons are
    // children of the window too.
    for (TButton *b : window.findChildren<TButton *>())
        if (b->config().text.value_or(QString()) == press && b->isVisible())
            button = b;
    if (unsettled) {
        QVERIFY(button);
        // A bare click without settle, so the checks below do the waiting.
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    } else {
        ::press(button);
    }
    if (press == QStringLiteral("Save") && !saveAnswers) {
        // Refused: the dialog stays with what was typed until the user cancels.
        QTRY_COMPARE(savedName, QStringLiteral("Typed"));
        // Gives a dialog that would wrongly close the time to do so before it is checked to be
        // still open.
        QVERIFY(EventLoopIdle::wait({&window}));
        QCOMPARE(TModalService::openRoutes(&window).size(), 1);
        QCOMPARE(destroyed, 0);
        TButton *cancel = nullptr;
        for (TButton *b : window.findChildren<TButton *>())
            if (b->config().text.value_or(QString()) == QStringLiteral("Cancel") && b->isVisible())
                cancel = b;
        // Cancel is pressed only once it is enabled, after the failed save has come to its end.
        QTRY_VERIFY(cancel && cancel->isEnabled());
        ::press(cancel);
    }
    QTRY_VERIFY(TModalService::openRoutes(&window).isEmpty());
    // Exactly one: the dialog and the table must not both destroy the form.
    QTRY_COMPARE(destroyed, 1);
    QCOMPARE(editorsLeft, editorsBefore);
    QCOMPARE(::keys(*active), keys);
    // After Cancel this is empty, since the create callback never ran; after a failed save it
    // still holds the value that was sent.
    QCOMPARE(savedName, press == QStringLiteral("Save") ? QStringLiteral("Typed") : QString());
    // Deleted by hand because the callbacks refer to locals declared after the window, which would
    // be gone before the window deleted its children.
    delete table;
}

void TstCrudTable::applicationThemeFollowsTheDarkSwitch()
{
    // The theme host is shared by the whole program, so the mode is set at the start and put back
    // to light at the end for the tests that follow.
    TThemeHost::instance().setMode(TThemeMode::light);
    const QColor light = ViewContextX::theme().tableTheme.rowCardTheme.color;
    Screen s;
    Crud::Config c = s.config();
    // A table given its own theme keeps it; only without one does it follow the application's.
    c.theme.reset();
    s.show(c);
    QCOMPARE(s.table->tableAt(0)->theme().rowCardTheme.color, light);

    TThemeHost::instance().setMode(TThemeMode::dark);
    const QColor dark = ViewContextX::theme().tableTheme.rowCardTheme.color;
    // If both modes had the same colour, the next check would pass without the table having
    // followed.
    QVERIFY(dark != light);
    QCOMPARE(s.table->tableAt(0)->theme().rowCardTheme.color, dark);
    TThemeHost::instance().setMode(TThemeMode::light);
}

void TstCrudTable::tabsAndViewSwitchKeepTheKeyboard_data()
{
    QTest::addColumn<bool>("viewSwitch");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("key");
    QTest::newRow("Archive by Space") << false << 0 << 1 << int(Qt::Key_Space);
    QTest::newRow("Active by Return") << false << 1 << 0 << int(Qt::Key_Return);
    QTest::newRow("the selected tab again") << false << 0 << 0 << int(Qt::Key_Return);
    QTest::newRow("the view switch") << true << 0 << 0 << int(Qt::Key_Space);
}

// Each tab's table has its own bar, built anew on a switch: the keyboard stays on the
// control pressed, now on the bar shown, not in the rows below it.
void TstCrudTable::tabsAndViewSwitchKeepTheKeyboard()
{
    QFETCH(bool, viewSwitch);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, key);
    Screen s;
    s.show(s.config());
    s.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&s.window));
    if (from != 0) {
        s.table->setCurrentTab(from);
        settle();
    }
    // Looks the control up at each call, because the switch may replace the bar. The pointer taken
    // before the key press must not be used after it.
    const auto control = [&]() -> QWidget * {
        TCrudTopBar *bar = s.table->topBar();
        if (!bar)
            return nullptr;
        if (viewSwitch)
            return bar->viewSwitch()->buttons().first();
        return bar->tabs()->tabWidget(to);
    };
    QWidget *pressed = control();
    QVERIFY(pressed);
    pressed->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), pressed);
    QTest::keyClick(pressed, Qt::Key(key));
    settle();
    // One press of the view switch leads from mode 0 to 1; for tabs the target may be the one
    // already shown.
    if (viewSwitch)
        QCOMPARE(s.table->viewMode(), 1);
    else
        QCOMPARE(s.table->currentTab(), to);
    QVERIFY(control() && control()->isVisible());
    // Compared with the control on the bar shown now, so focus left on the old bar or dropped into
    // the rows fails.
    QCOMPARE(QApplication::focusWidget(), control());
}

void TstCrudTable::keyboardRoundTripThroughARowDialog_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("finish");
    // The key of the row whose button should hold the focus at the end, not its position.
    QTest::addColumn<int>("focusedRow");
    QTest::addColumn<QList<int>>("keys");
    QTest::newRow("Edit, Cancel") << "Edit"
                                  << "Cancel" << 1 << QList<int>{1, 2, 3};
    // The saved row is built anew: its new Edit button takes the keyboard.
    QTest::newRow("Edit, Save") << "Edit"
                                << "Save" << 1 << QList<int>{1, 2, 3};
    QTest::newRow("Archive, Cancel") << "Archive"
                                     << "Cancel" << 1 << QList<int>{1, 2, 3};
    // The archived row is gone: the row now in its place has it.
    QTest::newRow("Archive, confirmed") << "Archive"
                                        << "Archive" << 2 << QList<int>{2, 3};
}

// A row's dialog by keyboard alone: Return on the row's button, type at once, leave the
// dialog, and go on from the row.
void TstCrudTable::keyboardRoundTripThroughARowDialog()
{
    QFETCH(QString, action);
    QFETCH(QString, finish);
    QFETCH(int, focusedRow);
    QFETCH(QList<int>, keys);
    auto active = controller(3);
    QWidget window;
    window.resize(1100, 800);
    int destroyed = 0;
    TCrudTable<Row, int, DialogForm>::Config c;
    c.headers = columns();
    c.controller = active.get();
    // Built without a window, so the form only counts its destruction.
    c.editForm = [&](const Row &) { return std::make_unique<DialogForm>(&destroyed); };
    c.onUpdate = [](const Row &row, DialogForm &form) -> QCoro::Task<std::optional<Row>> {
        co_return Row{row.id, row.code, form.name.value().value_or(QString())};
    };
    c.onArchive = [](const Row &) -> QCoro::Task<bool> { co_return true; };
    c.theme = plainTheme();
    auto *table = new TCrudTable<Row, int, DialogForm>(std::move(c), &window);
    table->resize(1100, 800);
    window.show();
    settle();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Finds a button by row key and name among the widgets now shown. It is asked again after the
    // dialog, as a saved row has new buttons and the first pointer may be dead.
    const auto rowButton = [table](int key, const QString &name) -> QWidget * {
        for (TCrudRowActions *a : table->findChildren<TCrudRowActions *>())
            if (a->isVisible() && a->row() == QString::number(key))
                for (TButton *b : a->buttons())
                    if (b->accessibleName() == name && b->isVisible())
                        return b;
        return nullptr;
    };
    QWidget *opener = rowButton(1, action);
    QVERIFY(opener);
    opener->setFocus(Qt::TabFocusReason);
    QTest::keyClick(opener, Qt::Key_Return);
    QTRY_VERIFY(!TModalService::openRoutes(&window).isEmpty());
    TModal *modal = TModalService::openRoutes(&window).last()->modal();
    if (action == QStringLiteral("Edit")) {
        // Both conditions are needed: the table's search field is a line edit too, so the one with
        // the focus must also lie inside the dialog.
        QTRY_VERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget())
                    && modal->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("X"));
        // From the only field one Tab leads to Cancel. For Save the focus stays in the field, and
        // Return there submits the form.
        if (finish == QStringLiteral("Cancel"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    } else {
        TAlert *alert = TAlertService::shownAlert(&window);
        QVERIFY(alert);
        // The question opens with Cancel focused, so Return alone changes nothing; it takes a Tab
        // to reach the confirming button.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(alert->cancelButton()));
        if (finish != QStringLiteral("Cancel"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // Null when saving, as the focus is then still in the text field; the check below leaves that
    // case out.
    auto *button = qobject_cast<TButton *>(QApplication::focusWidget());
    if (finish != QStringLiteral("Save")) {
        QVERIFY(button);
        QCOMPARE(button->config().text.value_or(QString()), finish);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(TModalService::openRoutes(&window).isEmpty());
    settle();
    QCOMPARE(::keys(*active), keys);
    // The field opened with its text selected, as Tab leaves it: typing replaced it.
    if (finish == QStringLiteral("Save"))
        QCOMPARE(active->state().displayItems.first().data().name, QStringLiteral("X"));
    // Archiving row 1 leaves 2 first, so row 2's Archive button is expected; in the other cases it
    // is row 1's. Focus comes back after the dialog has closed, hence the wait.
    QTRY_VERIFY(rowButton(focusedRow, action));
    QTRY_COMPARE(QApplication::focusWidget(), rowButton(focusedRow, action));
    // The rows go on from there by keyboard.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() && table->isAncestorOf(QApplication::focusWidget()));
    // Goes before the counter and the list that its callbacks and its config refer to.
    delete table;
}

QTEST_MAIN(TstCrudTable)
#include "tst_crud_table.moc"
