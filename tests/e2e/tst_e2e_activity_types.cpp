#include "e2e/support/e2e_session.h"
#include "support/widgets/record_screen_kit.h"

#include "features/classification/presentation/screens/classification_screen.h"
#include "my_app.h"
#include "qo_widgets/widgets/crud_table/t_crud_row_actions.h"
#include "qo_widgets/widgets/crud_table/t_crud_top_bar.h"
#include "qo_widgets/widgets/data_table/t_data_table_toolbar.h"
#include "qo_widgets/widgets/list/t_list_view.h"
#include "qo_widgets/widgets/tabs/t_tabs.h"
#include "qo_widgets/widgets/tabs/tab_renderer.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <QtTest>

using namespace RecordScreenKit;

// An activity type kept through its page in the real program against the stand-in:
// created, edited, archived, restored and deleted with the mouse and the keyboard, each
// change read back from the stand-in's database.
class TstE2eActivityTypes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void theKeyboardReachesEveryRow_data();
    void theKeyboardReachesEveryRow();
    void cleanup();
    void keepAnActivityTypeThroughItsPage();

private:
    ClassificationScreen *openPage();
    // "code|description|archived" of the stored activity type, "" when there is none.
    QString stored(const QString &id);
    QString idOf(const QString &code) const;
    void typeInto(const QString &label, const QString &text);
    void clickTab(ClassificationScreen *screen, int tab);

    E2eSession m_session;
};

// When a check fails here, Qt Test skips the test functions, so they can count on a signed-in
// window.
void TstE2eActivityTypes::initTestCase()
{
    QVERIFY(m_session.start());
    QVERIFY(m_session.signIn());
}

void TstE2eActivityTypes::cleanupTestCase()
{
    m_session.stop();
}

// Waits up to 5 s for the page and up to 5 s more for its first active row. An empty active list
// therefore counts as a page that did not open, and gives null.
ClassificationScreen *TstE2eActivityTypes::openPage()
{
    if (!m_session.openMenu(QStringLiteral("/activity-type")))
        return nullptr;
    if (!QTest::qWaitFor([this] { return m_session.page<ClassificationScreen>() != nullptr; }, 5000))
        return nullptr;
    ClassificationScreen *screen = m_session.page<ClassificationScreen>();
    const bool listed = QTest::qWaitFor([screen] { return !screen->activeList()->state().displayItems.isEmpty(); },
                                        5000);
    return listed ? screen : nullptr;
}

QString TstE2eActivityTypes::stored(const QString &id)
{
    const QString name = QStringLiteral("e2e-read");
    QString out;
    {
        // Each call opens its own connection and reads what is stored at that moment, which lets
        // QTRY_COMPARE poll it. The block ends the query and the handle before removeDatabase
        // frees the fixed name for the next call.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(m_session.standin().databasePath());
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("SELECT code, description, archived FROM classifications WHERE id = ?"));
            q.addBindValue(id);
            if (q.exec() && q.next())
                out = q.value(0).toString() + '|' + q.value(1).toString() + '|' + q.value(2).toString();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return out;
}

// Searches the rows now held by the active list, then those of the archive, and gives an empty
// string when neither has the code. The page must be the current one, since its pointer is used
// unchecked.
QString TstE2eActivityTypes::idOf(const QString &code) const
{
    ClassificationScreen *screen = m_session.page<ClassificationScreen>();
    for (int content : {0, 1}) {
        auto *list = content ? screen->archiveList() : screen->activeList();
        for (const auto &row : list->state().displayItems)
            if (row.data().code == code)
                return row.key();
    }
    return QString();
}

// Selecting all and erasing first makes this a replacement: without it, editing "Deburring" would
// add the new text to the old. A failed check returns from this helper only, not from the test
// that called it.
void TstE2eActivityTypes::typeInto(const QString &label, const QString &text)
{
    TTextField *field = textField(m_session.window(), label);
    QVERIFY2(field, qPrintable(label));
    QLineEdit *editor = field->editor();
    QTest::mouseClick(editor, Qt::LeftButton);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, text);
    QCOMPARE(editor->text(), text);
}

// Tab 0 is the active list and tab 1 the archive, the same numbers rowButton takes. Waiting for
// the switch keeps later clicks from looking for rows on the old tab.
void TstE2eActivityTypes::clickTab(ClassificationScreen *screen, int tab)
{
    TCrudTopBar *bar = screen->table()->topBar();
    QVERIFY(bar && bar->tabs());
    click(bar->tabs()->tabWidget(tab));
    QTRY_COMPARE(screen->table()->currentTab(), tab);
}

// Runs after each test and each data row, failed ones too, so the 420 px run does not leave a
// narrow window behind.
void TstE2eActivityTypes::cleanup()
{
    QVERIFY(m_session.resizeWidth(1280));
}

void TstE2eActivityTypes::theKeyboardReachesEveryRow_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("wide, paged") << 1280;
    QTest::newRow("narrow, scrolling on") << 420;
}

// Tab from Add New walks the page to its end: each row's buttons in the list's order, those
// below the fold included, each shown whole as it gets the keyboard, then the page controls.
void TstE2eActivityTypes::theKeyboardReachesEveryRow()
{
    QFETCH(int, width);
    // Both data rows start wide and come from another page, so the width changes only once the
    // list is loaded.
    QVERIFY(m_session.resizeWidth(1280));
    QVERIFY(m_session.openMenu(QStringLiteral("/reader")));
    ClassificationScreen *screen = openPage();
    QVERIFY(screen);
    QVERIFY(m_session.resizeWidth(width));
    QVERIFY(m_session.idle()); // an entrance the new width sets off has begun and ended
    // The rows slide in from the side: measured where they stay.
    for (TListView *view : screen->findChildren<TListView *>())
        QTRY_COMPARE(view->animationValue(), 1.0);
    const QStringList rows = keys(*screen->activeList());
    QVERIFY(rows.size() >= 10);

    screen->table()->topBar()->addButton()->setFocus(Qt::TabFocusReason);
    QStringList expected;
    // Two stops per row: keys A and B give "A Edit", "A Archive", "B Edit", "B Archive".
    for (const QString &key : rows)
        expected << key + QStringLiteral(" Edit") << key + QStringLiteral(" Archive");
    QStringList reached;
    bool pageControls = false;
    // The walk normally ends when the focus leaves the page. The bound stops a focus that circles
    // inside it: 10 rows allow 50 presses, of which the row buttons need 20.
    for (int step = 0; step < 3 * int(rows.size()) + 20; ++step) {
        m_session.press(Qt::Key_Tab);
        QWidget *focus = QApplication::focusWidget();
        if (!focus || !screen->isAncestorOf(focus))
            break;
        QVERIFY2(focus != screen->table()->tableAt(0)->table(), "the table took Tab");
        const QString what = QString::fromLatin1(focus->metaObject()->className()) + ' ' + focus->accessibleName();
        // Cuts the button's rectangle, in page coordinates, by every scroll area around it. A 30
        // px high button with 10 px below the edge keeps a height of 20 and fails.
        QRect shown(focus->mapTo(screen, QPoint()), focus->size());
        for (QWidget *up = focus->parentWidget(); up && up != screen; up = up->parentWidget())
            if (qobject_cast<QAbstractScrollArea *>(up))
                shown &= QRect(up->mapTo(screen, QPoint()), up->size());
        QVERIFY2(
            shown.height() == focus->height(),
            qPrintable(
                what + QStringLiteral(" is not shown whole after ") + reached.join(',')
                + QString(" %1,%2 %3x%4").arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
        // Nor under a scroll bar: the rows leave room for it.
        QRect inView(focus->mapTo(screen, QPoint()), focus->size());
        // Gathers the place and width of each enclosing widget, just for the failure message.
        QString clips;
        for (QWidget *up = focus->parentWidget(); up && up != screen; up = up->parentWidget()) {
            const QRect rect(up->mapTo(screen, QPoint()), up->size());
            clips += QStringLiteral(" %1 %2+%3")
                         .arg(QString::fromLatin1(up->metaObject()->className()))
                         .arg(rect.x())
                         .arg(rect.width());
            // The viewport leaves out the scroll bar, unlike the whole area used above, so a
            // button beneath the bar loses width here.
            if (auto *area = qobject_cast<QAbstractScrollArea *>(up))
                inView &= QRect(area->viewport()->mapTo(screen, QPoint()), area->viewport()->size());
        }
        QVERIFY2(
            inView.width() == focus->width(),
            qPrintable(what
                       + QStringLiteral(" runs %1 px out of its list's view:").arg(focus->width() - inView.width())
                       + clips));
        // Only a focus inside a row's actions is recorded; other stops, such as the page controls,
        // add nothing to the compared list.
        for (QWidget *up = focus->parentWidget(); up; up = up->parentWidget())
            if (auto *actions = qobject_cast<TCrudRowActions *>(up)) {
                reached << actions->row() + ' ' + focus->accessibleName();
                break;
            }
        // Stays true once any stop lay in a table toolbar.
        for (QWidget *up = focus->parentWidget(); up; up = up->parentWidget())
            pageControls = pageControls || qobject_cast<TDataTableToolbar *>(up);
    }
    // Comparing whole lists catches a skipped row, a repeated stop and a wrong order alike.
    QCOMPARE(reached, expected);
    // Back from the page's first control the keyboard leaves the page: the table is no stop.
    screen->table()->topBar()->addButton()->setFocus(Qt::TabFocusReason);
    m_session.press(Qt::Key_Backtab);
    QVERIFY2(!screen->isAncestorOf(QApplication::focusWidget()),
             QApplication::focusWidget()->metaObject()->className());
    // Narrow, the list scrolls on instead of paging.
    QCOMPARE(pageControls, width >= 600);
}

void TstE2eActivityTypes::keepAnActivityTypeThroughItsPage()
{
    QWidget *window = m_session.window();
    ClassificationScreen *screen = openPage();
    QVERIFY(screen);
    QVERIFY(m_session.shot(QStringLiteral("activity-types-list")));

    // Create: Add New, the two fields typed, Save.
    click(screen->table()->topBar()->addButton());
    QTRY_VERIFY(openModal(window));
    typeInto(QStringLiteral("Code"), QStringLiteral("AAE2E"));
    typeInto(QStringLiteral("Description"), QStringLiteral("Deburring"));
    QVERIFY(m_session.shot(QStringLiteral("activity-types-create")));
    click(dialogButton(window, QStringLiteral("Save")));
    // The id is empty until the saved row turns up in a list, so this also waits for the save.
    QTRY_VERIFY(!idOf(QStringLiteral("AAE2E")).isEmpty());
    const QString id = idOf(QStringLiteral("AAE2E"));
    QCOMPARE(keys(*screen->activeList()).first(), id);
    QCOMPARE(stored(id), QStringLiteral("AAE2E|Deburring|0"));

    // Edit: the row's Edit button; the description changes.
    click(rowButton(*screen, 0, id, QStringLiteral("Edit")));
    QTRY_VERIFY(openModal(window));
    typeInto(QStringLiteral("Description"), QStringLiteral("Deburring by hand"));
    click(dialogButton(window, QStringLiteral("Save")));
    // The dialog must be gone as well before the next step, which looks for a row button behind
    // it.
    QTRY_COMPARE(stored(id), QStringLiteral("AAE2E|Deburring by hand|0"));
    QTRY_VERIFY(!openModal(window));

    // Archive, confirmed: gone from the active list, archived in the store.
    click(rowButton(*screen, 0, id, QStringLiteral("Archive")));
    answerAlert(window, true);
    QTRY_COMPARE(stored(id), QStringLiteral("AAE2E|Deburring by hand|1"));
    QTRY_VERIFY(!keys(*screen->activeList()).contains(id));

    // Restore from the archive tab.
    clickTab(screen, 1);
    QTRY_VERIFY(keys(*screen->archiveList()).contains(id));
    click(rowButton(*screen, 1, id, QStringLiteral("Restore")));
    answerAlert(window, true);
    QTRY_COMPARE(stored(id), QStringLiteral("AAE2E|Deburring by hand|0"));
    QTRY_VERIFY(!keys(*screen->archiveList()).contains(id));

    // A new visit lists it again; archive it once more and delete it for good.
    QVERIFY(m_session.openMenu(QStringLiteral("/reader")));
    // Fetched anew, because the earlier pointer belongs to the visit that has just ended.
    screen = openPage();
    QVERIFY(screen);
    QTRY_VERIFY(keys(*screen->activeList()).contains(id));
    click(rowButton(*screen, 0, id, QStringLiteral("Archive")));
    answerAlert(window, true);
    QTRY_COMPARE(stored(id), QStringLiteral("AAE2E|Deburring by hand|1"));
    clickTab(screen, 1);
    QTRY_VERIFY(keys(*screen->archiveList()).contains(id));
    // The alert stays open until answerAlert, so the screenshot shows the question.
    click(rowButton(*screen, 1, id, QStringLiteral("Delete")));
    QVERIFY(m_session.shot(QStringLiteral("activity-types-delete-confirm")));
    answerAlert(window, true);
    // An empty result means the record itself is gone; one merely archived would still read
    // "AAE2E|Deburring by hand|1".
    QTRY_COMPARE(stored(id), QString());
    QTRY_VERIFY(!keys(*screen->archiveList()).contains(id));
}

TALLYVANE_E2E_MAIN(TstE2eActivityTypes)
#include "tst_e2e_activity_types.moc"
