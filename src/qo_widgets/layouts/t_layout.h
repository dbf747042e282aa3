#pragma once

#include "qo_widgets/layouts/navigation/t_sidebar_item.h"
#include "qo_widgets/layouts/t_logo.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class LayoutBox;
class LayoutSidebarOverlay;
class QHBoxLayout;
class QVBoxLayout;
class Sidebar;
class TBottomBar;
class TBreadcrumbs;
class TButton;
class TIcon;

// The frame around every page but the sign-in page. Desktop-wide windows get a top bar,
// a sidebar that can be minified and the page; narrower ones a slim top bar, the page,
// a bottom bar with the first menu items and "More", and a slide-in sidebar with the rest.
class TLayout : public QWidget
{
    Q_OBJECT
public:
    struct Config
    {
        QList<TSidebarItem> items; // unresolved; resolved on every build
        TLogo::Config logo;
        // Built anew for each face: the desktop top bar and the slide-in panel's footer.
        std::function<QWidget *()> profile;
        std::function<QList<QWidget *>()> actions;
        double spacing = 20;
        double sidebarWidth = 275;
        double minifiedSidebarWidth = 80;
        bool minified = true;
        std::function<void()> onLogout;
    };

    // Throws std::invalid_argument ("TLayout: ...") for a bad menu tree.
    explicit TLayout(Config config, QWidget *parent = nullptr);

    // The page; the layout shows it but does not own it.
    void setChild(QWidget *child);
    QWidget *child() const { return m_child; }

    bool isCompact() const { return m_compact; }
    const QList<TSidebarItem> &resolvedItems() const { return m_resolved; }

    Sidebar *sidebar() const;
    TBottomBar *bottomBar() const;
    TBreadcrumbs *breadcrumbs() const;
    LayoutSidebarOverlay *slideInSidebar() const { return m_overlay; }
    TIcon *minifyToggle() const;
    // The desktop top bar's (or the slide-in panel's) buttons of the face shown.
    TButton *themeToggle() const;
    TButton *logoutButton() const;
    TButton *backButton() const;

    // What each face shows of a resolved menu.
    static int homeIndex(const QList<TSidebarItem> &resolved);
    static QList<int> bottomIndices(const QList<TSidebarItem> &resolved);
    static QList<int> sidebarIndices(const QList<TSidebarItem> &resolved, bool compact);
    static int selectedBottomIndex(const QList<TSidebarItem> &resolved, const QList<int> &bottom,
                                   const QString &location);

    // The compact face fits any width; narrow pages scroll or cut, the frame does not.
    QSize minimumSizeHint() const override { return {320, 240}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Tab follows reading order: the top bar, the sidebar, then the page, each from top to
    // bottom and left to right; inside the open slide-in panel, the panel only.
    bool focusNextPrevChild(bool next) override;
    // Escape closes the open slide-in panel, wherever in the shell the keyboard is.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildFace();
    QWidget *buildTopBar();
    QWidget *buildDesktopSidebar();
    QWidget *buildBottomBar();
    QWidget *buildOverlayContent();
    QList<QWidget *> buildActionRow();
    TButton *buildThemeToggle();
    TButton *buildLogoutButton();
    void restyle();
    void onRouteChanged();
    void onMinifiedChanged(bool minified);
    QList<TSidebarItem> itemsAt(const QList<int> &indices) const;

    Config m_config;
    QList<TSidebarItem> m_resolved;
    bool m_compact = false;
    bool m_built = false;
    bool m_syncedSidebar = false;

    QVBoxLayout *m_outer;
    LayoutBox *m_frame;
    QVBoxLayout *m_frameColumn;
    QHBoxLayout *m_body;
    LayoutBox *m_content;
    QVBoxLayout *m_contentColumn;
    QPointer<QWidget> m_child;
    QPointer<QWidget> m_topBar;
    QPointer<QWidget> m_sidebarHost;
    QPointer<Sidebar> m_sidebar;
    QPointer<TBottomBar> m_bottomBar;
    QPointer<TBreadcrumbs> m_breadcrumbs;
    QPointer<TIcon> m_minifyToggle;
    QPointer<TButton> m_backButton;
    QList<QPointer<TButton>> m_themeToggles;
    QList<QPointer<TButton>> m_logoutButtons;
    LayoutSidebarOverlay *m_overlay;
};
