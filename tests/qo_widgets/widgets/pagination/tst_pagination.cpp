/*
 * Drives a page bar as a user and its owner would: it clicks and presses keys on the buttons, and
 * hands in new configs. The bar holds no page choice of its own; it reports the wanted page
 * through onPageChanged and marks the page that the last config gave it. Two helpers find buttons
 * by arrow kind or page number in the bar's present row. They are asked again after a new config,
 * because the row may have been built anew and older pointers may be gone.
 */
#include "qo_widgets/widgets/pagination/t_pagination.h"
#include "qo_widgets/widgets/pagination/t_pagination_button.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

class TstPagination : public QObject
{
    Q_OBJECT

private slots:
    void entriesAndArrows_data();
    void entriesAndArrows();
    void choosingAPage_data();
    void choosingAPage();
    void marksThePageTheOwnerHolds();
    void aPressOutlastsAChangeThatKeepsThePages();
    void theKeyboardPagesThrough_data();
    void theKeyboardPagesThrough();
};

namespace {

// Searches the bar's present buttons in order and gives nullptr when none has this kind. The bar
// owns the button, so the pointer is good only as long as that row stands.
TPaginationButton *arrow(const TPagination &bar, TPaginationButton::Arrow kind)
{
    for (TPaginationButton *button : bar.buttons()) {
        if (button->arrowKind() == kind)
            return button;
    }
    return nullptr;
}

TPaginationButton *number(const TPagination &bar, int page)
{
    for (TPaginationButton *button : bar.buttons()) {
        // An arrow is ruled out first, so whatever page it carries cannot be taken for the
        // numbered entry.
        if (button->arrowKind() == TPaginationButton::Arrow::none && button->page() == page)
            return button;
    }
    return nullptr;
}

} // namespace

void TstPagination::entriesAndArrows_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("backEnabled");
    QTest::addColumn<bool>("forwardEnabled");

    // With a single page there is nowhere to go, so the arrows are disabled in both directions.
    QTest::newRow("one page") << 1 << 1 << QStringList{"1"} << false << false;
    QTest::newRow("seven pages") << 7 << 4 << QStringList{"1", "2", "3", "4", "5", "6", "7"} << true << true;
    // Seven entries in all: the dots stand for pages 2 and 3, and the run from 4 to 8 reaches the
    // end without a second gap.
    QTest::newRow("8 pages at 5") << 8 << 5 << QStringList{"1", "...", "4", "5", "6", "7", "8"} << true << true;
    QTest::newRow("page 10 of 10") << 10 << 10 << QStringList{"1", "...", "6", "7", "8", "9", "10"} << true
                                   << false;
}

void TstPagination::entriesAndArrows()
{
    QFETCH(int, pages);
    QFETCH(int, page);
    QFETCH(QStringList, entries);
    QFETCH(bool, backEnabled);
    QFETCH(bool, forwardEnabled);

    TPagination bar({.page = page, .totalPages = pages});
    QCOMPARE(bar.entryTexts(), entries);
    QCOMPARE(bar.selectedPage(), page);
    using Arrow = TPaginationButton::Arrow;
    // Arrows work in pairs: first and previous depend on there being an earlier page, next and
    // last on there being a later one.
    QCOMPARE(arrow(bar, Arrow::first)->isEnabled(), backEnabled);
    QCOMPARE(arrow(bar, Arrow::previous)->isEnabled(), backEnabled);
    QCOMPARE(arrow(bar, Arrow::next)->isEnabled(), forwardEnabled);
    QCOMPARE(arrow(bar, Arrow::last)->isEnabled(), forwardEnabled);
}

void TstPagination::choosingAPage_data()
{
    QTest::addColumn<int>("arrowOrPage"); // negative: an arrow
    QTest::addColumn<int>("reported"); // 0: nothing reported

    // The arrow rows start from page 5 of 10, so each gives a different answer: 1, 4, 6 and 10.
    QTest::newRow("first") << -1 << 1;
    QTest::newRow("previous") << -2 << 4;
    QTest::newRow("next") << -3 << 6;
    QTest::newRow("last") << -4 << 10;
    QTest::newRow("a number") << 6 << 6;
    QTest::newRow("the current page") << 5 << 0;
}

void TstPagination::choosingAPage()
{
    QFETCH(int, arrowOrPage);
    QFETCH(int, reported);

    QList<int> chosen;
    TPagination bar({.page = 5, .totalPages = 10, .onPageChanged = [&](int p) { chosen << p; }});
    // The bar gets a size and is shown so that its buttons are laid out before the mouse aims at
    // their centres.
    bar.resize(600, 60);
    bar.show();
    using Arrow = TPaginationButton::Arrow;
    const Arrow arrows[] = {Arrow::first, Arrow::previous, Arrow::next, Arrow::last};
    // Negative codes index the array above: -1 gives 0 (first) and -4 gives 3 (last). The array
    // and the data rows must keep the same order.
    TPaginationButton *button = arrowOrPage < 0 ? arrow(bar, arrows[-arrowOrPage - 1]) : number(bar, arrowOrPage);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    // Comparing the whole list also catches a page reported twice. A reported value of 0 stands
    // for an empty list, as when the current page 5 is clicked.
    QCOMPARE(chosen, reported ? QList<int>{reported} : QList<int>{});
}

void TstPagination::marksThePageTheOwnerHolds()
{
    int owner = 3;
    TPagination bar({.page = owner, .totalPages = 10});
    // The new callback ignores the page it is given, which plays an owner that declines the
    // change.
    bar.setConfig({.page = owner, .totalPages = 10, .onPageChanged = [&](int) {}});
    bar.resize(600, 60);
    bar.show();
    // The owner does not take up the chosen page: the bar keeps its page.
    QTest::mouseClick(number(bar, 5), Qt::LeftButton);
    // Lets queued work run first, so that a late move to page 5 would show up in the check.
    QCoreApplication::processEvents();
    QCOMPARE(bar.selectedPage(), 3);
    // The owner's page changes (a search back to page 1): the bar follows.
    bar.setConfig({.page = 1, .totalPages = 10});
    QCOMPARE(bar.selectedPage(), 1);
}

void TstPagination::aPressOutlastsAChangeThatKeepsThePages()
{
    QList<int> before, after;
    TPagination bar({.page = 2, .totalPages = 5, .onPageChanged = [&](int p) { before << p; }});
    bar.resize(600, 60);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    TPaginationButton *three = number(bar, 3);
    QTest::mousePress(three, Qt::LeftButton);
    // The list's state changes between the press and the release (a load starts) but its
    // pages stay: the release still lands on the button pressed, and the owner of now hears it.
    bar.setConfig({.page = 2, .totalPages = 5, .onPageChanged = [&](int p) { after << p; }});
    QCoreApplication::processEvents();
    // The button is looked up again and not taken from "three". Had the row been rebuilt, this
    // would be a new button that had seen no press, and its release would choose nothing.
    QTest::mouseRelease(number(bar, 3), Qt::LeftButton);
    // The press alone reports nothing. The choice is made at the release, by which time the second
    // callback is in place.
    QCOMPARE(before, QList<int>{});
    QCOMPARE(after, QList<int>{3});
}

void TstPagination::theKeyboardPagesThrough_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void TstPagination::theKeyboardPagesThrough()
{
    QFETCH(int, key);
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *before = new QLineEdit(&window);
    column->addWidget(before);
    QList<int> asked;
    auto *bar = new TPagination({.page = 2, .totalPages = 3, .onPageChanged = [&](int p) { asked << p; }},
                                &window);
    column->addWidget(bar);
    window.show();
    window.activateWindow();
    // Being visible is not enough here: QApplication::focusWidget() gives a widget only while a
    // window of the application is active.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // A known starting point in front of the bar, so that the first Tab enters it from outside.
    before->setFocus();
    // Tab goes through the enabled buttons in their order: first, previous, 1, 2, 3, next.
    const QList<TPaginationButton *> order{arrow(*bar, TPaginationButton::Arrow::first),
                                           arrow(*bar, TPaginationButton::Arrow::previous),
                                           number(*bar, 1),
                                           number(*bar, 2),
                                           number(*bar, 3),
                                           arrow(*bar, TPaginationButton::Arrow::next)};
    for (TPaginationButton *expected : order) {
        // The key goes to whichever widget has focus now, so each step continues from the one just
        // checked. Page 2 of 3 is chosen so that arrows on both sides are enabled and take part.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(expected));
    }
    // Focus rests on "next" after the loop, so the key asks for page 3, one after page 2.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(asked, QList<int>{3});
    // The owner moves to the last page: the row is built again and "next" is disabled, so
    // the keyboard stays in the bar, on the current page.
    bar->setConfig({.page = 3, .totalPages = 3, .onPageChanged = [&](int p) { asked << p; }});
    // Each poll evaluates the expression afresh, so the button is searched in the rebuilt row and
    // no pointer from before the change is used.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(number(*bar, 3)));
    // A disabled arrow is no stop and a press on the current page asks nothing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    // Still the single entry from the earlier press: the current page stays silent for the
    // keyboard as it does for the mouse.
    QCOMPARE(asked, QList<int>{3});
}

QTEST_MAIN(TstPagination)
#include "tst_pagination.moc"
