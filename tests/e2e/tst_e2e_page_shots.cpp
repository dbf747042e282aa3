/*
 * Walks a fixed list of routes four times, once for each mix of light or dark theme and 1280 or
 * 420 width, within one signed-in session. On each page it waits until the lists have settled,
 * saves a screenshot and then measures the shown texts against the room they have. Texts that do
 * not fit and error states are gathered in one shared list instead of stopping the walk, so the
 * verdict falls only at the very end. Theme and width must be in place before a walk begins, as
 * the walk only labels its shots with them.
 */
#include "e2e/support/e2e_session.h"
#include "my_app.h"
#include "qo_widgets/helpers/appearance/t_theme_host.h"
#include "qo_widgets/helpers/files/t_file_saver.h"
#include "qo_widgets/helpers/router/t_router.h"
#include "qo_widgets/helpers/router/t_router_view.h"
#include "qo_widgets/layouts/t_layout.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/crud_table/t_crud_top_bar.h"
#include "qo_widgets/widgets/dropdown/t_dropdown.h"
#include "qo_widgets/widgets/dropdown/t_dropdown_overlay_item.h"
#include "qo_widgets/widgets/list/t_list_message.h"
#include "qo_widgets/widgets/list/t_list_view.h"
#include "qo_widgets/widgets/table/t_table_cells_row.h"
#include "qo_widgets/widgets/table/t_table_mobile_card.h"
#include "qo_widgets/widgets/table/t_table_row_header.h"
#include "qo_widgets/widgets/table/t_table_text_cell.h"
#include "qo_widgets/widgets/tabs/t_tabs.h"
#include "qo_widgets/widgets/tabs/tab_renderer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QtTest>

// Every page of the menu, in light and dark, at desktop and compact widths: each is saved
// as a screenshot, and none may show a list's error state or a table text cut short.
class TstE2ePageShots : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyPageReadsWhole();

private:
    void visitEveryPage(const QString &face);
    // Describes each problem found on the page as it stands now, so it is called after the shot
    // has waited for the lists.
    QStringList faults(QWidget *page) const;
    void exportAs(QWidget *page, int entry, const QString &name);

    E2eSession m_session;
    // Grows over all four walks and is never cleared between them, so each entry starts with the
    // shot's name to tell where it was found.
    QStringList m_faults;
};

namespace {

// Each route starts with a slash, which the walk drops to make a file name. Thirteen routes in
// four faces give 52 page shots, besides those of the third tabs.
const QStringList routes{
    QStringLiteral("/processing-time"), QStringLiteral("/processing-stock"), QStringLiteral("/work-order-time"),
    QStringLiteral("/raw-times"),       QStringLiteral("/workCentre"),       QStringLiteral("/activity-type"),
    QStringLiteral("/products"),        QStringLiteral("/productUsage"),     QStringLiteral("/reader"),
    QStringLiteral("/users"),           QStringLiteral("/permission"),       QStringLiteral("/tradePersons"),
    QStringLiteral("/company"),
};

// A widget scrolled or clipped out of sight can still count as visible to Qt, so its visible
// region must hold something too.
bool shown(const QWidget *widget)
{
    return widget->isVisible() && !widget->visibleRegion().isEmpty();
}

// Text that needs more room than its widget has: more lines than its height holds, or a
// single line wider than it.
bool cut(const QLabel *label)
{
    if (label->text().isEmpty() || !shown(label))
        return false;
    const QRect room = label->contentsRect();
    // Text that can wrap is judged by height: if its width calls for 40 pixels and the label is 20
    // high, it is cut. Other text is judged by the width of its one line.
    if (label->wordWrap() || label->hasHeightForWidth())
        return label->heightForWidth(label->width()) > label->height();
    return label->fontMetrics().horizontalAdvance(label->text()) > room.width();
}

// Every list of the page has its rows or a message, and its rows stand where they stay.
bool settled(const QWidget *page)
{
    // A page without lists, or with only hidden ones, counts as settled at once.
    const auto views = page->findChildren<TListView *>();
    for (const TListView *view : views) {
        if (!shown(view))
            continue;
        // No rows and no message means the list is still waiting for its answer; an empty or
        // failed list passes here because it shows a message.
        if (view->builtRowCount() == 0 && !view->message())
            return false;
        if (view->builtRowCount() > 0 && view->animationValue() < 1)
            return false;
    }
    return true;
}

} // namespace

void TstE2ePageShots::initTestCase()
{
    QVERIFY(m_session.start());
    QVERIFY(m_session.signIn());
    // Signing in lands on this route by itself. Waiting for it keeps that navigation from mixing
    // with the first one of the walk.
    QTRY_COMPARE_WITH_TIMEOUT(m_session.location(), QStringLiteral("/processing-time"), 10000);
}

void TstE2ePageShots::cleanupTestCase()
{
    m_session.stop();
}

QStringList TstE2ePageShots::faults(QWidget *page) const
{
    QStringList out;
    for (const TListMessage *message : page->findChildren<TListMessage *>())
        if (message->kind() == TListMessage::Kind::error && shown(message))
            out << QStringLiteral("an error state");
    for (const TTableCellsRow *row : page->findChildren<TTableCellsRow *>()) {
        if (!shown(row))
            continue;
        for (int i = 0; i < row->cells()->count(); ++i) {
            // A column may hold something other than text, which gives null here, and a cell
            // without width has no room to measure.
            const TTableTextCell *text = row->textAt(i);
            if (!text || text->geometry().width() <= 0)
                continue;
            if (text->heightForWidth(text->geometry().width()) > text->geometry().height())
                out << QStringLiteral("cell \"%1\"").arg(text->text());
        }
    }
    // Shared by headers and mobile cards; the second argument only names the place in the report.
    const auto labelsOf = [&out](const QList<QLabel *> &labels, const char *where) {
        for (const QLabel *label : labels)
            if (cut(label))
                out << QStringLiteral("%1 \"%2\"").arg(QLatin1String(where), label->text());
    };
    for (const TTableRowHeader *header : page->findChildren<TTableRowHeader *>())
        labelsOf(header->findChildren<QLabel *>(), "header");
    for (const TTableMobileCard *card : page->findChildren<TTableMobileCard *>())
        labelsOf(card->findChildren<QLabel *>(), "card text");
    return out;
}

// Runs an entry of the page's export menu by keyboard and keeps the file beside the shots.
void TstE2ePageShots::exportAs(QWidget *page, int entry, const QString &name)
{
    auto *bar = page->findChild<TCrudTopBar *>();
    QVERIFY(bar);
    const QDir downloads(TFileSaver::downloadsFolder());
    // The new file is recognised by its name missing from this list, so the listing has to be
    // taken before the menu is used.
    const QStringList before = downloads.entryList(QDir::Files);
    bar->exportButton()->setFocus();
    QTest::keyClick(bar->exportButton(), Qt::Key_Return);
    QTRY_VERIFY(bar->exportMenu()->isMenuShown());
    const auto entries = bar->exportMenu()->menu()->entries();
    // The first entry is run with Return straight away; for the second, Down moves on from the
    // first entry and Return then goes to the second.
    QTest::keyClick(entries.at(0), entry == 0 ? Qt::Key_Return : Qt::Key_Down);
    if (entry == 1)
        QTest::keyClick(entries.at(1), Qt::Key_Return);
    QStringList written;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            // Listed afresh on each poll, then stripped of the earlier names, so after the wait
            // only new files remain in the list.
            written = downloads.entryList(QDir::Files);
            for (const QString &file : before)
                written.removeAll(file);
            return !written.isEmpty();
        }(),
        10000);
    // The menu hid with the keyboard in it: the keyboard is back on Export, not on the
    // page's first stop.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(bar->exportButton()));
    // The suffix comes from the written file, so two exports under one name stay apart as long as
    // their file types differ.
    const QString target = QCoreApplication::applicationDirPath() + QStringLiteral("/e2e-screenshots/") + name
                           + QLatin1Char('.') + QFileInfo(written.first()).suffix();
    // QFile::copy refuses to overwrite, so a file left by an earlier run has to go first.
    QFile::remove(target);
    QVERIFY(QFile::copy(downloads.filePath(written.first()), target));
}

void TstE2ePageShots::visitEveryPage(const QString &face)
{
    for (const QString &route : routes) {
        TRouter::instance()->go(route);
        QTRY_COMPARE(m_session.location(), route);
        QWidget *page = m_session.currentPage();
        QVERIFY(page);
        // An unknown route still shows a page, the router's error page, which would otherwise be
        // photographed as if it were the real one.
        QVERIFY2(page->objectName() != QLatin1String("routerErrorPage"), qPrintable(route));
        // For example "/users" in the face "1280-light" becomes "users-1280-light".
        QString name = route.mid(1) + QLatin1Char('-') + face;
        QVERIFY2(m_session.shot(name, [page] { return settled(page); }),
                 qPrintable(route + QStringLiteral(": the lists did not load or kept moving")));
        for (const QString &fault : faults(page))
            m_faults << name + QStringLiteral(": ") + fault;
        // The export is run in the wide faces only, for both menu entries in turn.
        if (route == QLatin1String("/users") && face.startsWith(QLatin1String("1280"))) {
            exportAs(page, 0, QStringLiteral("users-export-") + face);
            exportAs(page, 1, QStringLiteral("users-export-") + face);
        }
        // The Sent lists have columns of their own.
        const auto tabs = page->findChildren<TTabs *>();
        for (TTabs *row : tabs) {
            // Index 2 is the third tab; a row with fewer tabs, or one that is hidden, is passed
            // over.
            TabRenderer *sent = row->tabWidget(2);
            if (!sent || !shown(row))
                continue;
            QTest::mouseClick(sent, Qt::LeftButton);
            name = route.mid(1) + QStringLiteral("-sent-") + face;
            QVERIFY(m_session.shot(name, [page] { return settled(page); }));
            for (const QString &fault : faults(page))
                m_faults << name + QStringLiteral(": ") + fault;
            // One shown tab row per page is enough.
            break;
        }
    }
}

void TstE2ePageShots::everyPageReadsWhole()
{
    QVERIFY(m_session.setDarkTheme(false));
    visitEveryPage(QStringLiteral("1280-light"));
    QVERIFY(m_session.resizeWidth(420));
    // The layout changes over some time after the resize; walking on earlier would measure the
    // wide layout under the narrow name.
    QTRY_VERIFY(m_session.layout()->isCompact());
    visitEveryPage(QStringLiteral("420-light"));
    QVERIFY(m_session.resizeWidth(1280));
    QTRY_VERIFY(!m_session.layout()->isCompact());
    // The dark walks start wide again, so the width is restored before the theme changes.
    QVERIFY(m_session.setDarkTheme(true));
    visitEveryPage(QStringLiteral("1280-dark"));
    QVERIFY(m_session.resizeWidth(420));
    QTRY_VERIFY(m_session.layout()->isCompact());
    visitEveryPage(QStringLiteral("420-dark"));
    // Each on a line of its own: a failure message that long is cut short.
    for (const QString &fault : std::as_const(m_faults))
        qWarning("%s", qPrintable(fault));
    // value(0) gives an empty string for an empty list, so building the message needs no check of
    // its own.
    QVERIFY2(m_faults.isEmpty(), qPrintable(QStringLiteral("%1 faults (listed above), the first: %2")
                                                .arg(m_faults.size())
                                                .arg(m_faults.value(0))));
}

TALLYVANE_E2E_MAIN(TstE2ePageShots)

#include "tst_e2e_page_shots.moc"
