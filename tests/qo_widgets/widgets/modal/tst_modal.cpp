#include "qo_widgets/configs/theme/color_x.h"
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/appearance/t_theme_host.h"
#include "qo_widgets/widgets/alert/t_alert.h"
#include "qo_widgets/widgets/alert/t_alert_service.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/icon/t_icon.h"
#include "qo_widgets/widgets/modal/t_modal_geometry.h"
#include "qo_widgets/widgets/modal/t_modal_service.h"
#include "qo_widgets/widgets/text_field/t_input_decorator.h"
#include "qo_widgets/widgets/text_field/t_text_field.h"
#include "qo_widgets/widgets/toast/t_toast_area.h"
#include "qo_widgets/widgets/toast/t_toast_service.h"
#include "support/manual_scheduler.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <QCoroTask>

namespace {
struct Window
{
    QWidget widget;
    Window(int w = 1200, int h = 800)
    {
        widget.resize(w, h);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
    }
};

QWidget *label(const QString &text, int height = 80)
{
    auto *l = new QLabel(text);
    l->setFixedHeight(height);
    return l;
}

TModal *openModal(QWidget *window)
{
    const auto routes = TModalService::openRoutes(window);
    return routes.isEmpty() ? nullptr : routes.last()->modal();
}

void click(QWidget *w, QPoint at)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
}
} // namespace

class TestModal : public QObject
{
    Q_OBJECT
private slots:
    void widthRules_data();
    void widthRules();
    void placement();
    void resultOfClose();
    void tabStaysInsideTheDialog_data();
    void tabStaysInsideTheDialog();
    void callerResumesOnlyOnceTheDialogIsGone_data();
    void callerResumesOnlyOnceTheDialogIsGone();
    void dismissal_data();
    void dismissal();
    void headerForms();
    void longTitleIsElided();
    void tallBodyScrollsInsideTheBox();
    void bodyThatGrowsAfterOpeningGrowsTheBox();
    void goneScreenFallsBackOrDrops();
    void toastsStayAboveDialogs();
    void alertPresets_data();
    void alertPresets();
    void alertClosesFirstThenRunsTheCallback();
    void alertTextsFollowAThemeSwitch();
    void alertCancelRunsNothingAndShowReturnsAtOnce();
    void twoQuickPressesRunTheCallbackOnce();
    void alertSpacing_data();
    void alertSpacing();
    void bodyLeavesTheBoxColourAndCorners();
    void fieldInTheBodyKeepsItsOwnColours();
};

void TestModal::widthRules_data()
{
    QTest::addColumn<double>("window");
    QTest::addColumn<std::optional<double>>("requested");
    QTest::addColumn<bool>("fullscreen");
    QTest::addColumn<double>("width");
    QTest::newRow("default 500") << 1200.0 << std::optional<double>() << false << 500.0;
    QTest::newRow("960 on 800") << 800.0 << std::optional<double>(960) << false << 785.0;
    QTest::newRow("100 gives 250") << 1200.0 << std::optional<double>(100) << false << 250.0;
    QTest::newRow("fullscreen") << 1000.0 << std::optional<double>() << true << 1000.0;
    // Below 265 wide the box takes the window less 15.
    QTest::newRow("tiny window") << 200.0 << std::optional<double>() << false << 185.0;
}

void TestModal::widthRules()
{
    QFETCH(double, window);
    QFETCH(std::optional<double>, requested);
    QFETCH(bool, fullscreen);
    QFETCH(double, width);
    QCOMPARE(TModalGeometry::width(window, requested, fullscreen), width);
}

void TestModal::placement()
{
    QCOMPARE(TModalGeometry::boxSize(QSizeF(1000, 700), 1000, 0, true), QSizeF(985, 685));
    QCOMPARE(TModalGeometry::boxSize(QSizeF(1000, 700), 500, 100, false), QSizeF(500, 100));
    QCOMPARE(TModalGeometry::boxSize(QSizeF(1000, 700), 100, 100, false), QSizeF(250, 100));
    QCOMPARE(TModalGeometry::boxSize(QSizeF(1000, 700), 500, 2000, false), QSizeF(500, 685));
    QCOMPARE(TModalGeometry::boxPosition(QSizeF(1200, 800), QSizeF(500, 400), true), QPointF(350, 110));
    QCOMPARE(TModalGeometry::boxPosition(QSizeF(900, 800), QSizeF(500, 400), false), QPointF(200, 200));

    Window w(1200, 800);
    TModalService::show<int>(ViewContext(&w.widget),
                             [](const TModalContext<int> &) { return label(QStringLiteral("x"), 300); });
    TModal *modal = openModal(&w.widget);
    QVERIFY(modal);
    QCOMPARE(modal->box()->width(), 500);
    QCOMPARE(modal->box()->x(), 350);
    QVERIFY(!modal->header()); // no title, no close button
}

void TestModal::resultOfClose()
{
    Window w;
    std::optional<std::optional<QString>> result;
    auto run = [&]() -> QCoro::Task<> {
        result = co_await TModalService::show<QString>(ViewContext(&w.widget),
                                                       [](const TModalContext<QString> &m) {
                                                           TButtonConfig ok;
                                                           ok.text = QStringLiteral("OK");
                                                           ok.onTap = [m] { m.close(QStringLiteral("chosen")); };
                                                           return new TButton(ok);
                                                       });
    };
    auto task = run();
    TModal *modal = openModal(&w.widget);
    QVERIFY(modal);
    auto *ok = modal->findChild<TButton *>();
    QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
    QTRY_VERIFY(result.has_value());
    QCOMPARE(*result, std::optional<QString>(QStringLiteral("chosen")));
    QTRY_VERIFY(!openModal(&w.widget));
}

void TestModal::tabStaysInsideTheDialog_data()
{
    QTest::addColumn<bool>("backwards");
    QTest::newRow("Tab") << false;
    QTest::newRow("Shift+Tab") << true;
}

// A keyboard user cannot reach the page behind an open dialog (its sign-out, its rows),
// and goes round the dialog's controls without a stop on its scrolling frame.
void TestModal::tabStaysInsideTheDialog()
{
    QFETCH(bool, backwards);
    Window w;
    auto *behind = new QLineEdit(&w.widget);
    behind->setObjectName(QStringLiteral("behind"));
    behind->show();
    w.widget.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.widget));
    TModalOptions options;
    options.title = QStringLiteral("Delete?");
    options.showCloseButton = true;
    auto task = TModalService::show<bool>(
        ViewContext(&w.widget),
        [](const TModalContext<bool> &) {
            auto *body = new QWidget;
            auto *row = new QHBoxLayout(body);
            for (const char *text : {"One", "Two"}) {
                TButtonConfig c;
                c.text = QString::fromLatin1(text);
                c.onTap = [] {};
                auto *b = new TButton(c, body);
                b->setObjectName(QString::fromLatin1(text));
                row->addWidget(b);
            }
            return body;
        },
        options);
    TModal *modal = openModal(&w.widget);
    QVERIFY(modal);
    QTRY_VERIFY(QApplication::focusWidget() == modal || modal->isAncestorOf(QApplication::focusWidget()));
    QStringList visited;
    for (int i = 0; i < 6; ++i) {
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : modal, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        focus = QApplication::focusWidget();
        QVERIFY2(focus && modal->box()->isAncestorOf(focus),
                 qPrintable(focus ? focus->metaObject()->className() + QStringLiteral("#") + focus->objectName()
                                  : QStringLiteral("no focus")));
        QVERIFY(!qobject_cast<QScrollArea *>(focus));
        visited << focus->objectName();
    }
    QVERIFY(visited.contains(QStringLiteral("One")));
    QVERIFY(visited.contains(QStringLiteral("Two")));
}

void TestModal::callerResumesOnlyOnceTheDialogIsGone_data()
{
    QTest::addColumn<bool>("byCloseControl");
    QTest::newRow("own button") << false;
    QTest::newRow("close control") << true;
}

// A caller frees what the dialog showed as soon as it resumes; a click delivered
// outside any event loop (a test's, a nested one's) must not let it resume while the
// dialog's widgets still exist.
void TestModal::callerResumesOnlyOnceTheDialogIsGone()
{
    QFETCH(bool, byCloseControl);
    Window w;
    QPointer<QWidget> body;
    std::optional<bool> bodyLeftAtResume;
    auto run = [&]() -> QCoro::Task<> {
        TModalOptions options;
        options.title = QStringLiteral("Edit");
        options.showCloseButton = true;
        co_await TModalService::show<bool>(
            ViewContext(&w.widget),
            [&body](const TModalContext<bool> &m) {
                TButtonConfig ok;
                ok.text = QStringLiteral("OK");
                ok.onTap = [m] { m.close(true); };
                auto *button = new TButton(ok);
                body = button;
                return button;
            },
            options);
        bodyLeftAtResume = !body.isNull();
    };
    auto task = run();
    TModal *modal = openModal(&w.widget);
    QVERIFY(modal && body);
    QWidget *target = byCloseControl ? modal->closeControl() : body.data();
    QVERIFY(target);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    QTRY_VERIFY(bodyLeftAtResume.has_value());
    QCOMPARE(*bodyLeftAtResume, false);
}

void TestModal::dismissal_data()
{
    QTest::addColumn<bool>("persistent");
    QTest::addColumn<bool>("escape");
    QTest::addColumn<bool>("closes");
    QTest::newRow("escape closes") << false << true << true;
    QTest::newRow("outside tap closes") << false << false << true;
    QTest::newRow("persistent ignores escape") << true << true << false;
    QTest::newRow("persistent ignores outside tap") << true << false << false;
}

void TestModal::dismissal()
{
    QFETCH(bool, persistent);
    QFETCH(bool, escape);
    QFETCH(bool, closes);
    Window w;
    std::optional<std::optional<int>> result;
    auto run = [&]() -> QCoro::Task<> {
        result = co_await TModalService::show<int>(
            ViewContext(&w.widget), [](const TModalContext<int> &) { return label(QStringLiteral("body")); },
            {.persistent = persistent});
    };
    auto task = run();
    TModal *modal = openModal(&w.widget);
    // Inside the box nothing happens.
    click(modal->box(), modal->box()->rect().center());
    QVERIFY(openModal(&w.widget));
    if (escape)
        QTest::keyClick(modal, Qt::Key_Escape);
    else
        click(modal, QPoint(5, 5));
    if (closes) {
        QTRY_VERIFY(result.has_value());
        QVERIFY(!result->has_value());
    } else {
        QTest::qWait(20);
        QVERIFY(!result.has_value());
        QVERIFY(openModal(&w.widget));
        // The caller resumes a turn after the dialog goes and writes through this frame's
        // references: it must end while they exist.
        TModalService::openRoutes(&w.widget).last()->close();
        QTRY_VERIFY(result.has_value());
    }
}

void TestModal::headerForms()
{
    {
        Window w(1200);
        TModalService::show<int>(ViewContext(&w.widget), [](const TModalContext<int> &) { return label("b"); },
                                 {.showCloseButton = true, .title = QStringLiteral("User Profile")});
        TModal *modal = openModal(&w.widget);
        QVERIFY(modal->header());
        QVERIFY(!modal->showsBackArrow());
        auto *close = qobject_cast<TIcon *>(modal->closeControl());
        QCOMPARE(close->config().icon, QStringLiteral("cancel_outlined"));
        QVERIFY(close->x() > modal->box()->width() / 2);
        QTest::mouseClick(close, Qt::LeftButton);
        QTRY_VERIFY(!openModal(&w.widget));
    }
    {
        Window w(500);
        TModalService::show<int>(ViewContext(&w.widget), [](const TModalContext<int> &) { return label("b"); },
                                 {.showCloseButton = true, .title = QStringLiteral("User Profile")});
        TModal *modal = openModal(&w.widget);
        QVERIFY(modal->showsBackArrow());
        auto *back = qobject_cast<TIcon *>(modal->closeControl());
        QCOMPARE(back->config().icon, QStringLiteral("arrow_back_ios_new_rounded"));
        QVERIFY(back->x() < 40);
        // Mobile: centred (to the pixel an odd height rounds to).
        QVERIFY(qAbs(modal->box()->geometry().center().y() - w.widget.rect().center().y()) <= 1);
    }
}

void TestModal::longTitleIsElided()
{
    Window w(1200);
    TModalService::show<int>(ViewContext(&w.widget), [](const TModalContext<int> &) { return label("b"); },
                             {.showCloseButton = true, .title = QString(200, QLatin1Char('W'))});
    TModal *modal = openModal(&w.widget);
    QTRY_VERIFY(modal->closeControl()->isVisible());
    const QRect close = modal->closeControl()->geometry();
    QVERIFY(close.right() <= modal->header()->width());
    QVERIFY(close.width() > 0);
}

void TestModal::tallBodyScrollsInsideTheBox()
{
    Window w(1200, 600);
    TModalService::show<int>(
        ViewContext(&w.widget), [](const TModalContext<int> &) { return label(QStringLiteral("tall"), 2000); },
        {.title = QStringLiteral("Long")},
        [](const TModalContext<int> &) { return label(QStringLiteral("footer"), 40); });
    TModal *modal = openModal(&w.widget);
    QCOMPARE(modal->box()->height(), 585);
    QTRY_VERIFY(modal->scrollArea()->verticalScrollBar()->maximum() > 0);
    QTRY_VERIFY(modal->footer()->isVisible());
    QVERIFY(modal->footer()->geometry().bottom() <= modal->box()->height());
}

// A body whose fields take their final size once shown (a restyle, a table fitting its
// rows) must not end up scrolled inside a box measured before.
void TestModal::bodyThatGrowsAfterOpeningGrowsTheBox()
{
    Window w(1200, 800);
    QPointer<QLabel> body;
    TModalService::show<int>(
        ViewContext(&w.widget),
        [&body](const TModalContext<int> &) {
            body = new QLabel(QStringLiteral("grows"));
            body->setFixedHeight(80);
            return body.data();
        },
        {.title = QStringLiteral("Grows")},
        [](const TModalContext<int> &) { return label(QStringLiteral("footer"), 40); });
    TModal *modal = openModal(&w.widget);
    QVERIFY(body);
    const int before = modal->box()->height();
    body->setFixedHeight(200);
    QTRY_COMPARE(modal->box()->height(), before + 120);
    QCOMPARE(modal->scrollArea()->verticalScrollBar()->maximum(), 0);
}

void TestModal::goneScreenFallsBackOrDrops()
{
    ViewContext ctx;
    {
        QWidget screen;
        ctx = ViewContext(&screen);
    }
    std::optional<std::optional<int>> result;
    auto run = [&]() -> QCoro::Task<> {
        result = co_await TModalService::show<int>(ctx, [](const TModalContext<int> &) { return label("x"); });
    };
    auto task = run();
    QTRY_VERIFY(result.has_value()); // dropped: nothing to show it on
    QVERIFY(!result->has_value());

    Window main;
    ViewContext::setMainWindow(&main.widget);
    TAlertService::confirmDelete(ctx, [] {});
    QVERIFY(TAlertService::shownAlert(&main.widget));
    ViewContext::setMainWindow(nullptr);
}

void TestModal::toastsStayAboveDialogs()
{
    Window w;
    TModalService::show<int>(ViewContext(&w.widget), [](const TModalContext<int> &) { return label("x"); });
    TToastService::success(ViewContext(&w.widget), QStringLiteral("Saved"));
    TModalService::show<int>(ViewContext(&w.widget), [](const TModalContext<int> &) { return label("y"); });
    auto *area = w.widget.findChild<TToastArea *>();
    QTRY_COMPARE(w.widget.children().last(), static_cast<QObject *>(area));
}

void TestModal::alertPresets_data()
{
    QTest::addColumn<int>("preset");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("colour");
    QTest::newRow("delete") << 0 << "Delete"
                            << "delete_forever_rounded"
                            << "#F77572";
    QTest::newRow("restore") << 1 << "Restore"
                             << "unarchive_rounded"
                             << "#3AB7F6";
    QTest::newRow("archive") << 2 << "Archive"
                             << "archive_rounded"
                             << "#F77572";
}

void TestModal::alertPresets()
{
    QFETCH(int, preset);
    QFETCH(QString, confirm);
    QFETCH(QString, icon);
    QFETCH(QString, colour);
    Window w;
    const ViewContext ctx(&w.widget);
    if (preset == 0)
        TAlertService::confirmDelete(ctx, [] {});
    else if (preset == 1)
        TAlertService::confirmRestore(ctx, [] {});
    else
        TAlertService::confirmArchive(ctx, [] {});
    TAlert *alert = TAlertService::shownAlert(&w.widget);
    QVERIFY(alert);
    QCOMPARE(*alert->confirmButton()->config().text, confirm);
    QCOMPARE(*alert->cancelButton()->config().text, QStringLiteral("Cancel"));
    auto *i = qobject_cast<TIcon *>(alert->iconWidget());
    QCOMPARE(i->config().icon, icon);
    QCOMPARE(i->config().size, 64.0);
    QCOMPARE(ColorX::hex(*i->config().color), colour);
    QCOMPARE(alert->cancelButton()->resolvedWidgetTheme().variant, TVariant::softText);
    QVERIFY(alert->cancelButton()->width() >= 100);
    QVERIFY(alert->confirmButton()->width() >= 80);
    const QStringList texts = [&] {
        QStringList out;
        for (auto *l : alert->findChildren<QLabel *>())
            out << l->text();
        return out;
    }();
    QVERIFY(texts.contains(QStringLiteral("Are you sure?")));
    QVERIFY(texts.contains(QStringLiteral("Do you really want to %1 this item?").arg(confirm.toLower())));
}

void TestModal::alertClosesFirstThenRunsTheCallback()
{
    Window w;
    bool openWhenRun = true;
    TAlertService::confirmDelete(ViewContext(&w.widget),
                                 [&] { openWhenRun = !TModalService::openRoutes(&w.widget).isEmpty(); });
    TButton *del = TAlertService::shownAlert(&w.widget)->confirmButton();
    QTest::mouseClick(del, Qt::LeftButton, {}, del->rect().center());
    QVERIFY(!openWhenRun);
}

// A confirmation open across a switch shows its title and question in the new mode's ink.
void TestModal::alertTextsFollowAThemeSwitch()
{
    TThemeHost &host = TThemeHost::instance();
    host.setMode(TThemeMode::light);
    const auto restore = qScopeGuard([&host] { host.setMode(TThemeMode::light); });
    Window w;
    TAlertService::confirmArchive(ViewContext(&w.widget), [] {});
    TAlert *alert = TAlertService::shownAlert(&w.widget);
    QVERIFY(alert && alert->titleLabel() && alert->textLabel());
    const auto ink = [](QLabel *label) { return label->palette().color(QPalette::WindowText); };
    const TAlertTheme light = ViewContextX::theme().alertTheme;
    QCOMPARE(ink(alert->titleLabel()), light.titleStyle.color);

    host.setMode(TThemeMode::dark);
    const TAlertTheme dark = ViewContextX::theme().alertTheme;
    QVERIFY(dark.titleStyle.color != light.titleStyle.color);
    QVERIFY(dark.contentStyle.color != light.contentStyle.color);
    QCOMPARE(ink(alert->titleLabel()), dark.titleStyle.color);
    QCOMPARE(ink(alert->textLabel()), dark.contentStyle.color);
}

void TestModal::alertCancelRunsNothingAndShowReturnsAtOnce()
{
    Window w;
    int confirmed = 0;
    int cancelled = 0;
    bool resumed = false;
    auto run = [&]() -> QCoro::Task<> {
        co_await TAlertService::show(ViewContext(&w.widget), {QStringLiteral("Yes"), [&] { ++confirmed; }},
                                     QStringLiteral("Are you sure you want to enable this permission?"),
                                     QStringLiteral("Confirm Enable"),
                                     AlertButton{QStringLiteral("No"), [&] { ++cancelled; }});
        resumed = true;
    };
    auto task = run();
    QVERIFY(resumed);
    TAlert *alert = TAlertService::shownAlert(&w.widget);
    QCOMPARE(*alert->cancelButton()->config().text, QStringLiteral("No"));
    QTest::mouseClick(alert->cancelButton(), Qt::LeftButton, {}, alert->cancelButton()->rect().center());
    QCOMPARE(cancelled, 1);
    QCOMPARE(confirmed, 0);

    // Escape closes without running anything.
    TAlertService::confirmRestore(ViewContext(&w.widget), [&] { ++confirmed; });
    QTest::keyClick(openModal(&w.widget), Qt::Key_Escape);
    QTRY_VERIFY(!TAlertService::shownAlert(&w.widget));
    QCOMPARE(confirmed, 0);
}

void TestModal::alertSpacing_data()
{
    QTest::addColumn<QString>("icon");
    QTest::newRow("with an icon") << QStringLiteral("delete_forever_rounded");
    QTest::newRow("without an icon") << QString();
}

// Inset 12 and content padding 20 around the column, 20 under the text, the buttons, 15
// under them: no more room anywhere.
void TestModal::alertSpacing()
{
    QFETCH(QString, icon);
    Window w;
    TAlertService::show(ViewContext(&w.widget), {QStringLiteral("Yes"), {}},
                        QStringLiteral("Are you sure you want to disable this permission?"),
                        QStringLiteral("Confirm Disable"), AlertButton{QStringLiteral("No"), {}}, std::nullopt,
                        icon);
    TAlert *alert = TAlertService::shownAlert(&w.widget);
    QVERIFY(alert);
    QWidget *box = openModal(&w.widget)->box();
    QTRY_VERIFY(alert->confirmButton()->isVisible());
    QCOMPARE(bool(alert->iconWidget()), !icon.isEmpty());
    const auto inBox = [box](const QWidget *widget) {
        return QRect(widget->mapTo(box, QPoint(0, 0)), widget->size());
    };
    QLabel *title = nullptr;
    QLabel *text = nullptr;
    for (QLabel *l : alert->findChildren<QLabel *>()) {
        if (l->text() == QStringLiteral("Confirm Disable"))
            title = l;
        else if (l->text().startsWith(QStringLiteral("Are you sure")))
            text = l;
    }
    QVERIFY(title && text);
    const QRect first = inBox(alert->iconWidget() ? alert->iconWidget() : title);
    const QRect buttons = inBox(alert->confirmButton());
    QCOMPARE(first.top(), 12 + 20);
    QCOMPARE(buttons.top() - inBox(text).bottom() - 1, 20);
    QCOMPARE(box->height() - buttons.bottom() - 1, 15 + 12);
    QCOMPARE(inBox(text).height(), text->heightForWidth(text->width()));
}

void TestModal::twoQuickPressesRunTheCallbackOnce()
{
    ManualScheduler clock;
    Window w;
    int deleted = 0;
    TAlertService::confirmDelete(ViewContext(&w.widget), [&] { ++deleted; });
    QPointer<TButton> del = TAlertService::shownAlert(&w.widget)->confirmButton();
    QTest::mouseClick(del, Qt::LeftButton, {}, del->rect().center());
    if (del)
        QTest::mouseClick(del, Qt::LeftButton, {}, del->rect().center());
    QCOMPARE(deleted, 1);
}

void TestModal::bodyLeavesTheBoxColourAndCorners()
{
    Window w;
    TModalService::show<int>(ViewContext(&w.widget),
                             [](const TModalContext<int> &) { return label(QStringLiteral("x")); });
    TModal *modal = openModal(&w.widget);
    // The scroll area's content must not paint the page colour over the rounded box.
    QVERIFY(!modal->scrollArea()->widget()->autoFillBackground());
    QVERIFY(!modal->scrollArea()->viewport()->autoFillBackground());
    modal->close();
}

void TestModal::fieldInTheBodyKeepsItsOwnColours()
{
    Window w;
    TModalService::show<int>(ViewContext(&w.widget), [](const TModalContext<int> &) {
        TTextField::Config config;
        config.label = QStringLiteral("Folder");
        config.labelPosition = TLabelPosition::aboveField;
        config.readOnly = true;
        return new TTextField(config);
    });
    TModal *modal = openModal(&w.widget);
    auto *field = modal->findChild<TTextField *>();
    QVERIFY(field);
    QTRY_VERIFY(field->isVisible());
    // The editor is transparent over the field's fill, in a dialog as on a page.
    const QImage box = field->decorator()->grab().toImage();
    const QRect editor = field->editor()->geometry();
    QCOMPARE(box.pixelColor(editor.right() - 4, editor.center().y()).name(),
             box.pixelColor(4, box.height() / 2).name());
    QCOMPARE(field->editor()->palette().color(QPalette::Base).alpha(), 0);
    modal->close();
}

QTEST_MAIN(TestModal)
#include "tst_modal.moc"
