#include "my_app.h"

#include "core/utils/preference_store.h"
#include "features/route/app_router.h"
#include "qo_widgets/base/t_motion.h"
#include "qo_widgets/base/view_context.h"
#include "qo_widgets/configs/theme/t_app_theme.h"
#include "qo_widgets/helpers/appearance/t_theme_host.h"
#include "qo_widgets/helpers/appearance/theme_notifier.h"
#include "qo_widgets/helpers/router/t_router_view.h"
#include "startup_timer.h"

#include <QCloseEvent>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QPropertyAnimation>
#include <QScreen>
#include <QSettings>
#include <QTimer>

#include <algorithm>

namespace {
QSettings windowSettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Tallyvane"),
                     QStringLiteral("window"));
}

TAppTheme appTheme()
{
    // The application's one change to the toolkit theme: sticky table footers.
    return TAppTheme::defaultTheme().copyWith([](const TColorScheme &scheme) {
        const TWidgetThemeExtension base = TWidgetThemeExtension::defaultTheme(scheme);
        TTableTheme::Changes changes;
        changes.footerSticky = true;
        return base.copyWith(base.tableTheme.copyWith(changes));
    });
}
} // namespace

MyApp::MyApp(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Tallyvane"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ViewContext::setMainWindow(this);

    StartupTimer timer;
    const TAppTheme theme = appTheme();
    timer.step("theme build");
    TThemeHost &host = TThemeHost::instance();
    host.setThemes(theme.lightTheme(), theme.darkTheme());
    timer.step("theme set");
    host.setApplyToApplication(true);
    ThemeNotifier::instance(); // made now, it gives the host the stored mode
    timer.step("theme applied");
    connect(&ThemeNotifier::instance(), &ThemeNotifier::stateChanged, this, &MyApp::fadeOutOldTheme);

    m_view = new TRouterView(&router(), this);
    setCentralWidget(m_view);
    timer.step("first page");

    resize(1280, 800);
    restorePlace();
    timer.step("window geometry");
}

MyApp::~MyApp()
{
    PreferenceStore::instance()->releaseWrites();
    if (ViewContext::mainWindow() == this)
        ViewContext::setMainWindow(nullptr);
}

QString MyApp::geometryKey()
{
    return QStringLiteral("normalGeometry");
}

QString MyApp::maximizedKey()
{
    return QStringLiteral("maximized");
}

void MyApp::restorePlace()
{
    // The client area is kept and given back as it was. restoreGeometry() would push a
    // window at the top of the screen down by a title bar's height to keep a title bar it
    // assumes on screen, and on an X server without a window manager there is none: the
    // window crept down on every start.
    QSettings settings = windowSettings();
    const QRect place = settings.value(geometryKey()).toRect();
    if (place.isValid()) {
        // A place on a screen that has gone (a monitor unplugged) is not restored.
        const QList<QScreen *> screens = QGuiApplication::screens();
        const bool onScreen = std::any_of(screens.cbegin(), screens.cend(), [&place](const QScreen *screen) {
            const QRect seen = screen->availableGeometry().intersected(place);
            return seen.width() >= 100 && seen.height() >= 50;
        });
        if (onScreen)
            setGeometry(place);
        else
            resize(place.size());
    }
    if (settings.value(maximizedKey(), false).toBool())
        setWindowState(windowState() | Qt::WindowMaximized);
}

void MyApp::fadeOutOldTheme()
{
    // The old colours fade out over the new ones; the page and its state stay.
    if (isVisible() && centralWidget()) {
        auto *snapshot = new QLabel(this);
        snapshot->setPixmap(grab());
        snapshot->setGeometry(rect());
        snapshot->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *effect = new QGraphicsOpacityEffect(snapshot);
        snapshot->setGraphicsEffect(effect);
        snapshot->show();
        snapshot->raise();
        auto *fade = new QPropertyAnimation(effect, "opacity", snapshot);
        fade->setDuration(TMotion::durationMs(themeChangeMs));
        fade->setStartValue(1.0);
        fade->setEndValue(0.0);
        fade->setEasingCurve(QEasingCurve::Linear);
        connect(fade, &QPropertyAnimation::finished, snapshot, &QObject::deleteLater);
        fade->start();
    }
}

void MyApp::saveGeometryNow()
{
    QSettings settings = windowSettings();
    settings.setValue(geometryKey(), normalGeometry());
    settings.setValue(maximizedKey(), isMaximized());
}

bool MyApp::event(QEvent *event)
{
    // Start-up's preference writes wait until the first frame is on screen.
    if (event->type() == QEvent::Paint && !m_painted) {
        m_painted = true;
        QTimer::singleShot(0, this, [] { PreferenceStore::instance()->releaseWrites(); });
    }
    return QMainWindow::event(event);
}

void MyApp::closeEvent(QCloseEvent *event)
{
    saveGeometryNow();
    QMainWindow::closeEvent(event);
}
