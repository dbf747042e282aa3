/*
 * Frames a page with navigation and swaps between a desktop and a compact face as the window's
 * width changes. The constructor resolves the menu and creates the lasting boxes and the slide-in
 * panel; buildFace then fills them with the parts of the current face, and resizeEvent calls it
 * again when the width class flips. Route, theme and minify signals do not rebuild anything: they
 * patch the parts that exist, held by QPointers that turn null when a face is deleted. Menu
 * positions are passed around as indices into m_resolved, which must therefore stay unchanged
 * after construction.
 */
#include "qo_widgets/layouts/t_layout.h"

#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/appearance/sidebar_notifier.h"
#include "qo_widgets/helpers/appearance/t_theme_host.h"
#include "qo_widgets/helpers/appearance/theme_notifier.h"
#include "qo_widgets/helpers/router/t_router.h"
#include "qo_widgets/helpers/t_guarded_call.h"
#include "qo_widgets/helpers/t_reading_order.h"
#include "qo_widgets/helpers/t_tap_keys.h"
#include "qo_widgets/layouts/layout_box.h"
#include "qo_widgets/layouts/layout_sidebar_overlay.h"
#include "qo_widgets/layouts/navigation/t_sidebar_items_resolver.h"
#include "qo_widgets/layouts/widgets/breadcrumbs/t_breadcrumbs.h"
#include "qo_widgets/layouts/widgets/sidebar/overlay/t_sidebar_overlay_controller.h"
#include "qo_widgets/layouts/widgets/sidebar/sidebar.h"
#include "qo_widgets/widgets/bottom_bar/t_bottom_bar.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/button/t_wrap_layout.h"
#include "qo_widgets/widgets/icon/t_icon.h"
#include "qo_widgets/widgets/toast/t_toast_area.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Return, Enter or Space on a reachable tap area that is no button: the same tap as a click.
class TapOnKeys : public QObject
{
public:
    // The filter is a child of the widget it watches, so Qt deletes both together and the caller
    // need not keep a pointer.
    TapOnKeys(QWidget *surface, std::function<void()> tap) : QObject(surface), m_tap(std::move(tap))
    {
        TTapKeys::makeReachable(surface);
        surface->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Other events pass through untouched. A key that counts as a tap is consumed, so neither
        // the widget nor its parents act on it a second time.
        if (event->type() != QEvent::KeyPress || !TTapKeys::activates(static_cast<QKeyEvent *>(event)))
            return false;
        m_tap();
        return true;
    }

private:
    std::function<void()> m_tap;
};
} // namespace

TLayout::TLayout(Config config, QWidget *parent) : QWidget(parent), m_config(std::move(config))
{
    setObjectName(QStringLiteral("layout"));
    // Reads m_config because config has already been moved from. A bad tree throws here, before
    // any child widget exists.
    m_resolved = TSidebarItemsResolver::resolve(m_config.items);

    m_outer = new QVBoxLayout(this);
    m_outer->setSpacing(0);
    // Without this the layout could impose its contents' minimum size on a top-level window;
    // minimumSizeHint gives the lower bound instead.
    m_outer->setSizeConstraint(QLayout::SetNoConstraint);
    m_frame = new LayoutBox(this);
    m_frame->setObjectName(QStringLiteral("layoutFrame"));
    m_frameColumn = new QVBoxLayout(m_frame);
    m_frameColumn->setContentsMargins(0, 0, 0, 0);
    m_frameColumn->setSpacing(0);
    m_body = new QHBoxLayout;
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(0);
    m_frameColumn->addLayout(m_body, 1);
    m_content = new LayoutBox(m_frame);
    m_content->setObjectName(QStringLiteral("layoutContent"));
    m_contentColumn = new QVBoxLayout(m_content);
    m_contentColumn->setSpacing(0);
    m_body->addWidget(m_content, 1);
    m_outer->addWidget(m_frame, 1);

    m_overlay = new LayoutSidebarOverlay(m_config.sidebarWidth, this);

    if (TRouter *router = TRouter::instance())
        connect(router, &TRouter::changed, this, &TLayout::onRouteChanged);
    connect(&SidebarNotifier::instance(), &SidebarNotifier::stateChanged, this, &TLayout::onMinifiedChanged);
    connect(&TThemeHost::instance(), &TThemeHost::changed, this, &TLayout::restyle);
    // Set before buildFace, since the builders read it to choose their variant. A later resize
    // rebuilds only if the answer differs.
    m_compact = !ViewContextX::isDesktop(this);
    buildFace();
}

Sidebar *TLayout::sidebar() const
{
    return m_sidebar.data();
}

TBottomBar *TLayout::bottomBar() const
{
    return m_bottomBar.data();
}

TBreadcrumbs *TLayout::breadcrumbs() const
{
    return m_breadcrumbs.data();
}

TIcon *TLayout::minifyToggle() const
{
    return m_minifyToggle.data();
}

TButton *TLayout::themeToggle() const
{
    // Each face builds one action row and buildFace clears the list first, so the first entry
    // belongs to the face in use. The same holds for the logout button.
    return m_themeToggles.isEmpty() ? nullptr : m_themeToggles.first().data();
}

TButton *TLayout::logoutButton() const
{
    return m_logoutButtons.isEmpty() ? nullptr : m_logoutButtons.first().data();
}

TButton *TLayout::backButton() const
{
    return m_backButton.data();
}

// Looks at the top level only: the result is -1 for an empty menu, and also when the home mark
// sits on a nested entry.
int TLayout::homeIndex(const QList<TSidebarItem> &resolved)
{
    for (int i = 0; i < resolved.size(); ++i) {
        if (resolved.at(i).home)
            return i;
    }
    return -1;
}

// Home comes first, then the others in menu order, four at most. With six entries and home at
// index 2 the result is 2, 0, 1, 3; without a top-level home it is 0, 1, 2, 3.
QList<int> TLayout::bottomIndices(const QList<TSidebarItem> &resolved)
{
    QList<int> out;
    const int home = homeIndex(resolved);
    if (home >= 0)
        out.append(home);
    for (int i = 0; i < resolved.size() && out.size() < 4; ++i) {
        if (i != home)
            out.append(i);
    }
    return out;
}

// On desktop every index is returned. On a compact window, six entries with home at 2 leave 4 and
// 5 for the panel, plus any of 0 to 3 that is a group.
QList<int> TLayout::sidebarIndices(const QList<TSidebarItem> &resolved, bool compact)
{
    const QList<int> bottom = compact ? bottomIndices(resolved) : QList<int>{};
    QList<int> out;
    for (int i = 0; i < resolved.size(); ++i) {
        // A group in the bottom bar has no page of its own: the slide-in panel lists it, so
        // its pages stay reachable on a compact window.
        if (!bottom.contains(i) || resolved.at(i).hasChildren())
            out.append(i);
    }
    return out;
}

// Returns the slot in the bar, not the menu index: with bottom 2, 0, 1, 3 and a location inside
// entry 0 the answer is 1. A page found under none of the slots gives -1, so no entry is marked.
int TLayout::selectedBottomIndex(const QList<TSidebarItem> &resolved, const QList<int> &bottom,
                                 const QString &location)
{
    for (int i = 0; i < bottom.size(); ++i) {
        if (resolved.at(bottom.at(i)).containsRoute(location))
            return i;
    }
    return -1;
}

QList<TSidebarItem> TLayout::itemsAt(const QList<int> &indices) const
{
    QList<TSidebarItem> out;
    for (int i : indices)
        out.append(m_resolved.at(i));
    return out;
}

// The old page is taken out of the layout and hidden but not deleted, so its holder can pass it in
// again later. Null leaves the content area empty.
void TLayout::setChild(QWidget *child)
{
    if (child == m_child)
        return;
    // Asked before the old page is hidden, because hiding moves the focus and it could no longer
    // be told that the page had held it.
    const QWidget *focus = QApplication::focusWidget();
    const bool pageHadKeyboard = focus && m_child && m_child->isAncestorOf(focus);
    if (m_child) {
        m_contentColumn->removeWidget(m_child);
        m_child->hide();
    }
    m_child = child;
    if (!child)
        return;
    child->setParent(m_content);
    m_contentColumn->addWidget(child, 1);
    child->show();
    // The keyboard the old page held goes to the new page's first control; hiding the old
    // page had passed it on to the top bar (or the bottom bar), where Return acted on it.
    if (pageHadKeyboard && !child->isAncestorOf(QApplication::focusWidget())) {
        // A page whose controls come later holds it itself: Tab goes on from its top.
        const QList<QWidget *> stops = TReadingOrder::sorted(TReadingOrder::tabStops(child));
        (stops.isEmpty() ? child : stops.first())->setFocus(Qt::OtherFocusReason);
    }
}

void TLayout::buildFace()
{
    TSidebarOverlayController::hideAllOverlays();
    // Deleting turns these QPointers null, and with them the pointers to widgets nested inside,
    // such as m_sidebar or m_backButton. A part the new face lacks therefore reads as null, which
    // the slots and the Tab order rely on. On the first build the pointers are null and deleting
    // them does nothing.
    delete m_topBar;
    delete m_sidebarHost;
    delete m_bottomBar;
    m_themeToggles.clear();
    m_logoutButtons.clear();

    m_topBar = buildTopBar();
    // Index 0 puts the bar above m_body, which is already in the column; the sidebar likewise goes
    // in before the content. The bottom bar joins m_outer instead and so stands below the frame.
    m_frameColumn->insertWidget(0, m_topBar);
    if (!m_compact) {
        m_sidebarHost = buildDesktopSidebar();
        m_body->insertWidget(0, m_sidebarHost);
    } else {
        m_bottomBar = qobject_cast<TBottomBar *>(buildBottomBar());
        m_outer->addWidget(m_bottomBar);
    }
    // A desktop face never shows the slide-in panel: its second sidebar, logo and actions
    // are built when the window turns compact.
    m_overlay->setContent(m_compact ? buildOverlayContent() : nullptr);
    m_overlay->setSuppressed(!m_compact);
    // Shown now: a widget added to a shown layout is shown only a turn later, and takes
    // its room in the layout only then.
    for (QWidget *part : {m_topBar.data(), m_sidebarHost.data(), static_cast<QWidget *>(m_bottomBar.data())})
        if (part)
            part->show();
    // Must come before restyle, which returns at once while this is false.
    m_built = true;
    restyle();
    // The old face's minimum width must not hold the window wide.
    m_frameColumn->invalidate();
    m_outer->invalidate();
    updateGeometry();
}

// The compact bar holds only the back button and the breadcrumbs; its action row goes to the
// slide-in panel. The desktop bar adds the logo, the minify toggle, a home crumb and the actions.
QWidget *TLayout::buildTopBar()
{
    auto *bar = new QWidget(m_frame);
    bar->setObjectName(QStringLiteral("topBar"));
    auto *row = new QHBoxLayout(bar);
    row->setSpacing(0);
    const int home = homeIndex(m_resolved);
    TBreadcrumbs::Config crumbs;
    crumbs.items = m_resolved;
    if (m_compact) {
        row->setContentsMargins(16, 8, 16, 8);
        TButtonConfig back;
        back.type = TButtonType::icon;
        back.icon = QStringLiteral("arrow_back_ios_new");
        back.onTap = [] {
            if (TRouter *router = TRouter::instance())
                router->pop();
        };
        m_backButton = new TButton(back, bar);
        m_backButton->setObjectName(QStringLiteral("backButton"));
        TRouter *router = TRouter::instance();
        // Set here because onRouteChanged only hears of later changes. An explicit hide also
        // survives the show() that buildFace calls on the whole bar.
        m_backButton->setVisible(router && router->canPop());
        row->addWidget(m_backButton);
        m_breadcrumbs = new TBreadcrumbs(crumbs, bar);
        row->addWidget(m_breadcrumbs, 1);
        return bar;
    }
    row->setContentsMargins(10, 24, 10, 14);
    auto *logoBox = new QWidget(bar);
    logoBox->setFixedWidth(255);
    auto *logoRow = new QHBoxLayout(logoBox);
    logoRow->setContentsMargins(0, 0, 0, 0);
    logoRow->addWidget(new TLogo(m_config.logo, logoBox), 0, Qt::AlignCenter);
    row->addWidget(logoBox);

    TIcon::Config toggle;
    // onMinifiedChanged picks between the same two icons; keep the pairs alike, or the arrow flips
    // meaning after the first toggle.
    toggle.icon = SidebarNotifier::instance().state() ? QStringLiteral("chevron_right_rounded")
                                                      : QStringLiteral("chevron_left_rounded");
    toggle.size = 20;
    toggle.padding = QMarginsF(6, 6, 6, 6);
    toggle.borderRadius = 16;
    toggle.onTap = [] { SidebarNotifier::instance().toggleSidebar(); };
    m_minifyToggle = new TIcon(toggle, bar);
    m_minifyToggle->setObjectName(QStringLiteral("minifyToggle"));
    m_minifyToggle->setCursor(Qt::PointingHandCursor);
    // onTap is the icon's own tap handler; this adds the keyboard with the same action, so a
    // change to one belongs in both.
    new TapOnKeys(m_minifyToggle, [] { SidebarNotifier::instance().toggleSidebar(); });
    row->addWidget(m_minifyToggle);
    row->addSpacing(10);

    // Without a top-level home the crumbs keep their default home settings. A home entry that has
    // no route leads to "/".
    if (home >= 0) {
        crumbs.showHome = true;
        crumbs.homeLabel = m_resolved.at(home).label;
        crumbs.homeRoute = m_resolved.at(home).route.value_or(QStringLiteral("/"));
    }
    m_breadcrumbs = new TBreadcrumbs(crumbs, bar);
    row->addWidget(m_breadcrumbs, 1);

    auto *actions = new QHBoxLayout;
    actions->setSpacing(10);
    for (QWidget *widget : buildActionRow()) {
        // The row's widgets are handed over without a parent from here, or with whatever parent
        // the config's callbacks chose; from now on the bar owns them and they go when the face is
        // rebuilt.
        widget->setParent(bar);
        actions->addWidget(widget, 0, Qt::AlignVCenter);
    }
    row->addLayout(actions);
    row->addSpacing(15);
    return bar;
}

// Order is profile, theme toggle, custom actions, logout. The config's callbacks run again for
// each face, so they must return new widgets each time: the former ones were children of the old
// face.
QList<QWidget *> TLayout::buildActionRow()
{
    QList<QWidget *> out;
    // A profile or action that fails to build is left out; the rest of the bar stays usable.
    QWidget *profile = nullptr;
    if (m_config.profile)
        tGuardedCall(QStringLiteral("the profile"), [&] { profile = m_config.profile(); });
    if (profile)
        out.append(profile);
    out.append(buildThemeToggle());
    // The callback finishes before anything is appended, so one that throws partway adds none of
    // its widgets.
    if (m_config.actions)
        tGuardedCall(QStringLiteral("the actions"), [&] { out.append(m_config.actions()); });
    out.append(buildLogoutButton());
    return out;
}

TButton *TLayout::buildThemeToggle()
{
    TButtonConfig config;
    config.type = TButtonType::icon;
    config.size = TButtonSize::sm().copyWith(16);
    config.icon = QStringLiteral("wb_sunny");
    config.color = QColor(0xFBC02D);
    config.active = ViewContextX::isDarkMode(this);
    config.activeIcon = QStringLiteral("nights_stay");
    config.activeColor = QColor(0x00ACC1);
    config.tooltip = QStringLiteral("Switch theme");
    // The new value is ignored: the theme is the source of truth, and restyle sets the button's
    // active state from it.
    config.onChanged = [](bool) { ThemeNotifier::instance().toggleTheme(); };
    auto *button = new TButton(config);
    button->setObjectName(QStringLiteral("themeToggle"));
    // Recorded so that restyle can reach the button later; the QPointer allows for the button
    // being deleted first.
    m_themeToggles.append(button);
    return button;
}

TButton *TLayout::buildLogoutButton()
{
    TButtonConfig config;
    config.type = TButtonType::icon;
    config.size = TButtonSize::sm().copyWith(16);
    config.icon = QStringLiteral("logout_rounded");
    config.color = ViewContextX::colorScheme(this).onSurfaceVariant;
    config.tooltip = QStringLiteral("Log out");
    config.onTap = [this] { tGuardedCall(QStringLiteral("logout"), m_config.onLogout); };
    auto *button = new TButton(config);
    button->setObjectName(QStringLiteral("logoutButton"));
    m_logoutButtons.append(button);
    return button;
}

QWidget *TLayout::buildDesktopSidebar()
{
    auto *host = new QWidget(m_frame);
    auto *column = new QVBoxLayout(host);
    column->setContentsMargins(0, 45, 0, 28);
    // Starts from the notifier's present state, as onMinifiedChanged reports only later changes.
    // The empty callback and null footer are the places where the slide-in panel passes its own.
    m_sidebar = new Sidebar(itemsAt(sidebarIndices(m_resolved, false)), m_config.sidebarWidth,
                            m_config.minifiedSidebarWidth, SidebarNotifier::instance().state(), {}, nullptr, host);
    column->addWidget(m_sidebar);
    return host;
}

QWidget *TLayout::buildBottomBar()
{
    const QList<int> bottom = bottomIndices(m_resolved);
    TBottomBar::Config config;
    for (int i : bottom)
        config.items.append({m_resolved.at(i).icon, m_resolved.at(i).label});
    config.items.append({QStringLiteral("keyboard_control_rounded"), QStringLiteral("More")});
    TRouter *router = TRouter::instance();
    config.selectedIndex = router ? selectedBottomIndex(m_resolved, bottom, router->state().uri) : -1;
    // The slot list is captured by value, so a tap is read with the same mapping the bar was built
    // from. With two menu entries, slots 0 and 1 are theirs and index 2 is "More", which also
    // closes an open panel.
    config.onTap = [this, bottom](int index) {
        if (index < bottom.size() && !m_resolved.at(bottom.at(index)).hasChildren())
            m_resolved.at(bottom.at(index)).navigate();
        else if (index < bottom.size() && !m_overlay->isOpen())
            m_overlay->toggle(); // a group's slot opens the panel that lists the group
        else if (index >= bottom.size())
            m_overlay->toggle();
    };
    return new TBottomBar(config, this);
}

QWidget *TLayout::buildOverlayContent()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *logoHost = new QWidget(content);
    auto *logoRow = new QHBoxLayout(logoHost);
    logoRow->setContentsMargins(20, 20, 20, 20);
    logoRow->addWidget(new TLogo(m_config.logo, logoHost));
    logoRow->addStretch(1);
    column->addWidget(logoHost);

    auto *footerHost = new QWidget;
    auto *footerMargins = new QVBoxLayout(footerHost);
    footerMargins->setContentsMargins(8, 12, 8, 8);
    auto *footer = new LayoutBox(footerHost);
    footer->setObjectName(QStringLiteral("slideInFooter"));
    auto *flow = new TWrapLayout(footer, 10, 10);
    flow->setContentsMargins(8, 6, 8, 6);
    flow->setAlignment(Qt::AlignCenter);
    for (QWidget *widget : buildActionRow()) {
        widget->setParent(footer);
        flow->addWidget(widget);
    }
    footerMargins->addWidget(footer);

    // The false keeps this sidebar unminified whatever the notifier says. Choosing an entry closes
    // the panel, so the page it leads to is not left covered.
    auto *panelSidebar = new Sidebar(
        itemsAt(sidebarIndices(m_resolved, m_compact)), m_config.sidebarWidth, m_config.minifiedSidebarWidth,
        false, [this](const TSidebarItem &) { m_overlay->close(); }, footerHost, content);
    column->addWidget(panelSidebar, 1);
    return content;
}

// Applies everything that depends on the theme or the face. It runs after each build and on each
// theme change, so it has to be repeatable and to cope with missing parts.
void TLayout::restyle()
{
    if (!m_built)
        return;
    const TColorScheme &scheme = ViewContextX::colorScheme(this);
    // The default spacing of 20 gives 8.33, cut to 8 pixels on each side; the compact frame
    // reaches the window's edges.
    const double inset = m_compact ? 0 : m_config.spacing / 2.4;
    m_outer->setContentsMargins(QMargins(int(inset), int(inset), int(inset), int(inset)));
    LayoutBox::Look frame;
    frame.fill = scheme.surface;
    const double radius = m_compact ? 12 : 20;
    frame.topLeft = frame.topRight = frame.bottomLeft = frame.bottomRight = radius;
    m_frame->setLook(frame);

    LayoutBox::Look content;
    content.fill = scheme.surface;
    if (m_compact) {
        content.border = scheme.shadow;
        content.borderWidth = 0.5;
        content.borderSides = Qt::TopEdge | Qt::BottomEdge;
        m_contentColumn->setContentsMargins(16, 4 + 16, 16, 16);
    } else {
        content.border = scheme.outlineVariant;
        content.borderSides = Qt::TopEdge | Qt::LeftEdge;
        content.topLeft = 28;
        content.bottomRight = 28;
        m_contentColumn->setContentsMargins(24, 8 + 16, 24, 6);
    }
    m_content->setLook(content);

    if (m_minifyToggle) {
        // The current config is changed and set back, rather than built afresh, so the icon and
        // tap handler stay as they are.
        TIcon::Config toggle = m_minifyToggle->config();
        toggle.backgroundColor = scheme.surfaceContainerLowest;
        toggle.color = scheme.onSurfaceVariant;
        m_minifyToggle->setConfig(toggle);
    }
    for (const QPointer<TButton> &button : std::as_const(m_themeToggles)) {
        if (!button)
            continue;
        TButtonConfig config = button->config();
        config.active = ViewContextX::isDarkMode(this);
        button->setConfig(config);
    }
    for (const QPointer<TButton> &button : std::as_const(m_logoutButtons)) {
        if (!button)
            continue;
        TButtonConfig config = button->config();
        config.color = scheme.onSurfaceVariant;
        button->setConfig(config);
    }
    // Found by the object name given in buildOverlayContent; if the two names part, the footer
    // silently loses its fill. A null result simply means there is no footer to style.
    if (auto *footer = m_overlay->findChild<LayoutBox *>(QStringLiteral("slideInFooter"))) {
        LayoutBox::Look look;
        look.fill = scheme.surfaceContainer;
        look.topLeft = look.topRight = look.bottomLeft = look.bottomRight = 10;
        footer->setLook(look);
    }
    update();
}

void TLayout::onRouteChanged()
{
    TRouter *router = TRouter::instance();
    if (!router)
        return;
    // Both parts exist only on the compact face, so on desktop this slot changes nothing.
    if (m_bottomBar) {
        TBottomBar::Config config = m_bottomBar->config();
        config.selectedIndex = selectedBottomIndex(m_resolved, bottomIndices(m_resolved), router->state().uri);
        m_bottomBar->setConfig(config);
    }
    if (m_backButton)
        m_backButton->setVisible(router->canPop());
}

void TLayout::onMinifiedChanged(bool minified)
{
    // Null on a compact window. The slide-in panel's sidebar is not stored in m_sidebar, so the
    // flag does not reach it.
    if (m_sidebar)
        m_sidebar->setMinified(minified);
    if (m_minifyToggle) {
        TIcon::Config toggle = m_minifyToggle->config();
        toggle.icon = minified ? QStringLiteral("chevron_right_rounded") : QStringLiteral("chevron_left_rounded");
        m_minifyToggle->setConfig(toggle);
    }
}

void TLayout::keyPressEvent(QKeyEvent *event)
{
    // Escape without an open panel goes to the base class too, so a parent widget or dialog can
    // still use it.
    if (event->key() != Qt::Key_Escape || !m_overlay->isOpen()) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // Read before closing, since hiding the panel may move the focus. Focus that was outside the
    // panel stays where it is.
    QWidget *focus = QApplication::focusWidget();
    m_overlay->close();
    // The keyboard leaves the closing panel for the bar that opened it.
    if (focus && m_overlay->isAncestorOf(focus) && m_bottomBar)
        m_bottomBar->setFocus(Qt::OtherFocusReason);
}

// Collects the stops region by region and steps from the focused widget to its neighbour. Each
// region is sorted by itself: one sort over the whole window would mix sidebar entries with page
// controls at the same height.
bool TLayout::focusNextPrevChild(bool next)
{
    QWidget *current = QApplication::focusWidget();
    if (!current || !isAncestorOf(current))
        return QWidget::focusNextPrevChild(next);
    QList<QWidget *> regions;
    if (m_overlay->isOpen())
        regions = {m_overlay};
    else
        regions = {m_topBar, m_sidebarHost, m_content, m_bottomBar};
    QList<QWidget *> stops;
    bool placed = false;
    for (QWidget *region : std::as_const(regions)) {
        if (!region)
            continue;
        QList<QWidget *> own = TReadingOrder::tabStops(region);
        // The bottom bar is a region and a stop of its own.
        if ((region->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && region->isVisible() && region->isEnabled())
            own.prepend(region);
        // A control focused by a click but out of Tab's reach still marks where Tab goes on.
        if (region->isAncestorOf(current) && !own.contains(current))
            own.append(current);
        placed = placed || own.contains(current);
        stops += TReadingOrder::sorted(own);
    }
    // The focus may lie in none of the regions, for example in the page behind an open panel; the
    // step then gets no starting point. With no other stop to go to, Qt's own handling takes over.
    QWidget *to = TReadingOrder::step(stops, placed ? current : nullptr, next);
    if (!to || to == current)
        return QWidget::focusNextPrevChild(next);
    to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void TLayout::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), ViewContextX::theme(this).layoutBackgroundColor);
}

void TLayout::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The panel lies over the face and is in no layout, so its size must be set by hand on every
    // resize.
    m_overlay->setGeometry(rect());
    const bool compact = !ViewContextX::isDesktop(this);
    // Rebuilds only when the width class flips, not on each resize. The layouts below are
    // activated from the outside in, as each one hands the next its size.
    if (compact != m_compact) {
        m_compact = compact;
        buildFace();
        // The new face takes its room in this pass: laid out on the layouts' requests a turn
        // later, the page would first show, and build its rows, at the old face's size.
        for (QLayout *layout : {static_cast<QLayout *>(m_outer), static_cast<QLayout *>(m_frameColumn),
                                static_cast<QLayout *>(m_contentColumn)})
            layout->activate();
    }
    // A narrow window's toasts stand at its top centre: under the compact top bar they
    // leave the breadcrumbs, the page's only title there, readable.
    TToastArea::of(window(), TToastArea::Placement::topCenter)->keepClearOf(m_compact ? m_topBar.data() : nullptr);
    // Wider, they stand at the top right, where a card over the profile, theme and sign-out
    // buttons would also pause under the pointer aimed at them and never go.
    TToastArea::of(window(), TToastArea::Placement::topRight)->keepClearOf(m_topBar.data());
}

void TLayout::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_syncedSidebar)
        return;
    m_syncedSidebar = true;
    // After the first frame the stored flag takes the value the layout was built with.
    QTimer::singleShot(0, this, [this] {
        // The notifier is flipped, not set, so the comparison is needed: toggling an equal state
        // would invert it. m_syncedSidebar limits this to the first show, so hiding and showing
        // the window again keeps the user's choice.
        if (SidebarNotifier::instance().state() != m_config.minified)
            SidebarNotifier::instance().toggleSidebar();
    });
}
