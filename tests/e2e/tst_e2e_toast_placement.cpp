#include "e2e/support/e2e_session.h"
#include "features/processing/presentation/widgets/processing_filter_row.h"
#include "features/work_order_temp_times/presentation/screens/work_order_temp_time_screen.h"
#include "my_app.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/crud_table/t_crud_top_bar.h"
#include "qo_widgets/widgets/list/t_list_view.h"
#include "qo_widgets/widgets/modal/t_modal.h"
#include "qo_widgets/widgets/text_field/t_text_field.h"
#include "qo_widgets/widgets/toast/t_toast_card.h"
#include "qo_widgets/widgets/toast/t_toast_service.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

// Toasts over Processing Times, at both widths and in both modes, with and without the
// edit form open: they leave the page's first rows of controls (filters, tabs, search)
// and the open form's box seen, and a press on those controls still reaches them.
class TstE2eToastPlacement : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void toastsLeaveTheControlsSeen_data();
    void toastsLeaveTheControlsSeen();

private:
    WorkOrderTempTimeScreen *screen() const { return m_session.page<WorkOrderTempTimeScreen>(); }
    static QRect inWindow(const QWidget *widget)
    {
        return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    }

    E2eSession m_session;
};

void TstE2eToastPlacement::initTestCase()
{
    QVERIFY(m_session.start());
    QVERIFY(m_session.signIn());
    QTRY_COMPARE_WITH_TIMEOUT(m_session.location(), QStringLiteral("/processing-time"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(screen() && !screen()->activeList()->flatItems().isEmpty(), 10000);
}

void TstE2eToastPlacement::cleanupTestCase()
{
    m_session.stop();
}

// A row that failed with the form open leaves the next one the page.
void TstE2eToastPlacement::cleanup()
{
    if (TModal *open = m_session.dialog(); open && open->closeControl())
        m_session.click(open->closeControl(), "the form's close icon");
    QVERIFY(m_session.waitForNoDialog());
}

void TstE2eToastPlacement::toastsLeaveTheControlsSeen_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("dialog");
    for (const bool dark : {false, true})
        for (const int width : {1280, 420})
            for (const bool dialog : {false, true})
                QTest::addRow("%d %s%s", width, dark ? "dark" : "light", dialog ? ", edit form open" : "")
                    << width << dark << dialog;
}

void TstE2eToastPlacement::toastsLeaveTheControlsSeen()
{
    QFETCH(int, width);
    QFETCH(bool, dark);
    QFETCH(bool, dialog);
    // The theme toggle is in the desktop top bar.
    QVERIFY(m_session.resizeWidth(1280));
    QVERIFY(m_session.setDarkTheme(dark));
    QVERIFY(m_session.resizeWidth(width));
    // The toasts of the row before are gone.
    QTRY_VERIFY_WITH_TIMEOUT(TToastService::shownToasts(m_session.window()).isEmpty(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(screen() && !screen()->activeList()->flatItems().isEmpty(), 10000);

    // What must stay seen, and the control a press must still reach.
    QList<QPointer<QWidget>> kept;
    QPointer<QWidget> pressed;
    TModal *form = nullptr;
    if (dialog) {
        TButton *edit = m_session.button(QStringLiteral("Edit"), screen());
        QVERIFY(m_session.reach(edit, "a row's Edit"));
        QVERIFY(m_session.click(edit, "a row's Edit"));
        QVERIFY(m_session.waitForDialog(QStringLiteral("Edit Time")));
        form = m_session.dialog();
        QTRY_VERIFY(form->closeControl() && form->closeControl()->isVisible());
        // A form filling the narrow window leaves no clear place: its title and close icon stay seen.
        const bool fills = form->box()->width() >= m_session.window()->width() - 20;
        kept << (fills ? form->header() : form->box());
        pressed = form->closeControl();
    } else {
        auto *topBar = screen()->findChild<TCrudTopBar *>();
        QVERIFY(topBar && topBar->isVisible());
        // The page's first rows as far as they are on the screen: the filters and the
        // row of tabs and search.
        QVERIFY(m_session.reach(topBar->searchField(), "the search box"));
        for (QWidget *field :
             screen()->filterRow()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            if (field->isVisible() && !field->visibleRegion().isEmpty())
                kept << field;
        kept << topBar;
        pressed = topBar->searchField()->findChild<QLineEdit *>();
    }
    QVERIFY(pressed);

    const ViewContext context(screen());
    TToastService::error(context, QStringLiteral("The service could not be reached."), QStringLiteral("Error"));
    TToastService::success(context, QStringLiteral("Work order 240089 saved."), QStringLiteral("Success"));
    QList<QPointer<TToastCard>> cards;
    for (TToastCard *card : TToastService::shownToasts(m_session.window()))
        cards << card;
    QCOMPARE(cards.size(), 2);
    const auto covered = [&]() -> QString {
        for (const auto &card : std::as_const(cards)) {
            if (!card)
                return QStringLiteral("a toast closed before it was seen in place");
            const QRect surface = card->surfaceRect().toAlignedRect().translated(inWindow(card).topLeft());
            for (const auto &widget : std::as_const(kept))
                if (widget && widget->isVisible() && surface.intersects(inWindow(widget)))
                    return QStringLiteral("a toast at %1,%2 covers %3")
                        .arg(surface.x())
                        .arg(surface.y())
                        .arg(QString::fromLatin1(widget->metaObject()->className()));
        }
        return {};
    };
    QTRY_VERIFY(cards.last() && cards.last()->isVisible());
    QTRY_COMPARE(covered(), QString());
    // The pointer resting on a toast holds both for the picture.
    QTest::mouseMove(m_session.window()->windowHandle(), inWindow(cards.first()).center() + QPoint(-40, 0));
    QVERIFY(m_session.shot(QStringLiteral("toasts-%1-%2%3")
                               .arg(width)
                               .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"))
                               .arg(dialog ? QStringLiteral("-dialog") : QString()),
                           [&] { return covered().isEmpty(); }));

    // The controls beside the toasts take presses as before.
    QVERIFY(m_session.clickThrough(pressed, dialog ? "the form's close icon" : "the search box"));
    if (dialog)
        QVERIFY(m_session.waitForNoDialog());
    else
        QTRY_COMPARE(QApplication::focusWidget(), pressed.data());
}

TALLYVANE_E2E_MAIN(TstE2eToastPlacement)
#include "tst_e2e_toast_placement.moc"
