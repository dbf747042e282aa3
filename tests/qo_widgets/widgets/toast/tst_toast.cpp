#include "qo_widgets/configs/theme/color_x.h"
#include "qo_widgets/configs/theme/t_palettes.h"
#include "qo_widgets/helpers/appearance/t_theme_host.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/toast/t_toast_area.h"
#include "qo_widgets/widgets/toast/t_toast_card.h"
#include "qo_widgets/widgets/toast/t_toast_service.h"
#include "support/hover_events.h"
#include "support/manual_scheduler.h"
#include "support/toast_recorder.h"

#include <QLabel>
#include <QtTest>

namespace {
struct Window
{
    QWidget widget;
    explicit Window(int width = 1200)
    {
        widget.resize(width, 700);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
    }
};
} // namespace

class TestToast : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void kinds_data();
    void kinds();
    void titleLineAndPadding_data();
    void titleLineAndPadding();
    void closesAfterThreeSeconds();
    void pausesWhileTheMouseRestsOnIt();
    void closeButtonDismissesAtOnce();
    void placementFollowsTheWidth();
    void darkThemeGivesTheDarkTonalColours();
    void goneScreenFallsBackToTheMainWindowOrIsDropped();
    void messagesArePlainText();
    void staysAboveLaterContent();
};

void TestToast::cleanup()
{
    TThemeHost::instance().setMode(TThemeMode::light);
    ViewContext::setMainWindow(nullptr);
}

void TestToast::kinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("background");
    QTest::newRow("success") << 0 << "check_circle_outline_rounded"
                             << "#F2FBFA";
    QTest::newRow("error") << 1 << "error_outline_rounded"
                           << "#FEF2F2";
    QTest::newRow("warning") << 2 << "warning_amber_rounded"
                             << "#FEF8EE";
}

void TestToast::kinds()
{
    QFETCH(int, kind);
    QFETCH(QString, icon);
    QFETCH(QString, background);
    Window w;
    ToastRecorder recorder;
    const ViewContext ctx(&w.widget);
    if (kind == 0)
        TToastService::success(ctx, QStringLiteral("Saved"));
    else if (kind == 1)
        TToastService::error(ctx, QStringLiteral("Failed"));
    else
        TToastService::warning(ctx, QStringLiteral("Careful"));
    QCOMPARE(recorder.toasts().size(), 1);
    const auto toasts = TToastService::shownToasts(&w.widget);
    QCOMPARE(toasts.size(), 1);
    QCOMPARE(toasts.first()->content().icon, icon);
    QCOMPARE(ColorX::hex(toasts.first()->resolvedColor()), background);
    QCOMPARE(toasts.first()->config().elevation, 8.0);
}

void TestToast::titleLineAndPadding_data()
{
    QTest::addColumn<std::optional<QString>>("title");
    QTest::addColumn<bool>("titleLine");
    QTest::addColumn<double>("vPadding");
    QTest::newRow("no title") << std::optional<QString>() << false << 10.0;
    QTest::newRow("title") << std::optional<QString>(QStringLiteral("Success")) << true << 6.0;
    QTest::newRow("empty title") << std::optional<QString>(QString()) << true << 6.0;
}

void TestToast::titleLineAndPadding()
{
    QFETCH(std::optional<QString>, title);
    QFETCH(bool, titleLine);
    QFETCH(double, vPadding);
    Window w;
    TToastService::success(ViewContext(&w.widget), QStringLiteral("Saved"), title);
    TToastCard *card = TToastService::shownToasts(&w.widget).first();
    QCOMPARE(card->titleLabel() != nullptr, titleLine);
    QCOMPARE(card->config().padding.top(), vPadding);
    QCOMPARE(card->config().padding.left(), 12.0);
    if (titleLine)
        QCOMPARE(card->titleLabel()->font().weight(), QFont::Normal);
    QCOMPARE(card->messageLabel()->font().weight(), QFont::Light);
}

void TestToast::closesAfterThreeSeconds()
{
    ManualScheduler clock;
    Window w;
    TToastService::success(ViewContext(&w.widget), QStringLiteral("Saved"));
    QPointer<TToastCard> card = TToastService::shownToasts(&w.widget).first();
    QTRY_COMPARE(card->opacity(), 1.0);
    clock.advance(2999);
    QVERIFY(!card->isDismissing());
    clock.advance(1);
    QVERIFY(card->isDismissing());
    QTRY_VERIFY(card.isNull());
    QVERIFY(TToastService::shownToasts(&w.widget).isEmpty());
}

void TestToast::pausesWhileTheMouseRestsOnIt()
{
    ManualScheduler clock;
    Window w;
    TToastService::error(ViewContext(&w.widget), QStringLiteral("Failed"));
    TToastCard *card = TToastService::shownToasts(&w.widget).first();
    clock.advance(1000);
    hoverEnter(card);
    QVERIFY(card->isPaused());
    clock.advance(60'000);
    QVERIFY(!card->isDismissing());
    hoverLeave(card);
    QCOMPARE(card->remainingMs(), 2000);
    clock.advance(1999);
    QVERIFY(!card->isDismissing());
    clock.advance(1);
    QVERIFY(card->isDismissing());
}

void TestToast::closeButtonDismissesAtOnce()
{
    ManualScheduler clock;
    Window w;
    TToastService::warning(ViewContext(&w.widget), QStringLiteral("Careful"), QStringLiteral("Note"));
    TToastCard *card = TToastService::shownToasts(&w.widget).first();
    TButton *close = card->closeButton();
    QCOMPARE(close->shownIcon(), QStringLiteral("close_rounded"));
    QCOMPARE(close->resolvedSize(), TButtonSize::xs());
    QVERIFY(close->resolvedWidgetTheme().color == TPalettes::warning());
    QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
    QVERIFY(card->isDismissing());
}

void TestToast::placementFollowsTheWidth()
{
    {
        Window w(1200);
        TToastService::success(ViewContext(&w.widget), QStringLiteral("Saved"));
        TToastCard *card = TToastService::shownToasts(&w.widget).first();
        auto *area = qobject_cast<TToastArea *>(card->parentWidget());
        QCOMPARE(area->placement(), TToastArea::Placement::topRight);
        QCOMPARE(area->geometry().right(), w.widget.width() - 1);
        QCOMPARE(card->resolvedMargin(), QMarginsF(5, 5, 35, 2));
    }
    {
        Window w(500);
        TToastService::success(ViewContext(&w.widget), QStringLiteral("Saved"));
        TToastCard *card = TToastService::shownToasts(&w.widget).first();
        auto *area = qobject_cast<TToastArea *>(card->parentWidget());
        QCOMPARE(area->placement(), TToastArea::Placement::topCenter);
        QCOMPARE(area->geometry().center().x(), w.widget.rect().center().x());
        QCOMPARE(card->resolvedMargin(), QMarginsF(0, 0, 0, 8));
    }
}

void TestToast::darkThemeGivesTheDarkTonalColours()
{
    TThemeHost::instance().setMode(TThemeMode::dark);
    Window w;
    TToastService::success(ViewContext(&w.widget), QStringLiteral("Saved"));
    TToastCard *card = TToastService::shownToasts(&w.widget).first();
    QCOMPARE(ColorX::hex(card->resolvedColor()), QStringLiteral("#1C5153")); // success 800
}

void TestToast::goneScreenFallsBackToTheMainWindowOrIsDropped()
{
    ToastRecorder recorder;
    Window main;
    ViewContext::setMainWindow(&main.widget);
    ViewContext ctx;
    {
        QWidget screen;
        ctx = ViewContext(&screen);
    }
    TToastService::error(ctx, QStringLiteral("Late reply"));
    QCOMPARE(TToastService::shownToasts(&main.widget).size(), 1);
    ViewContext::setMainWindow(nullptr);
    TToastService::error(ctx, QStringLiteral("Nowhere"));
    QCOMPARE(recorder.toasts().size(), 2);
}

void TestToast::messagesArePlainText()
{
    Window w;
    TToastService::error(ViewContext(&w.widget), QStringLiteral("<b>bold</b> <img src=x>"),
                         QStringLiteral("<i>title</i>"));
    TToastCard *card = TToastService::shownToasts(&w.widget).first();
    QCOMPARE(card->messageLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(card->titleLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(card->messageLabel()->text(), QStringLiteral("<b>bold</b> <img src=x>"));
}

void TestToast::staysAboveLaterContent()
{
    Window w;
    TToastService::success(ViewContext(&w.widget), QStringLiteral("Saved"));
    auto *area = qobject_cast<TToastArea *>(TToastService::shownToasts(&w.widget).first()->parentWidget());
    auto *later = new QWidget(&w.widget);
    later->setGeometry(w.widget.rect());
    later->show();
    QTRY_COMPARE(w.widget.children().last(), static_cast<QObject *>(area));
}

QTEST_MAIN(TestToast)
#include "tst_toast.moc"
