/*
 * Builds the gallery window: a fixed top bar with two switches over a scroll area that holds the
 * page of sections. The theme switch sets the mode on the theme host, whose changed signal leads
 * back to rebuild(), while the width switch resizes the window and calls rebuild() itself.
 * rebuild() recolours the bar, makes a whole new page and lets the scroll area delete the old one,
 * so pointers into the page do not outlive it.
 */
#include "gallery_window.h"

#include "gallery_sections.h"
#include "input_gallery_sections.h"

#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/appearance/t_theme_host.h"
#include "qo_widgets/widgets/alert/t_alert_service.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/toast/t_toast_service.h"
#include "qo_widgets/widgets/tooltip/t_tooltip_controller.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

// The top bar is made once and stays outside the scroll area, so its switches keep their state
// over a rebuild. rebuild() uses m_title, m_topBar and m_scroll, so the first call comes after all
// three are set up.
GalleryWindow::GalleryWindow(QWidget *parent) : QWidget(parent), m_scroll(new QScrollArea), m_topBar(new QWidget)
{
    setWindowTitle(QStringLiteral("qo_widgets gallery"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *bar = new QHBoxLayout(m_topBar);
    bar->setContentsMargins(20, 10, 20, 10);
    m_title = new QLabel(QStringLiteral("qo_widgets"), m_topBar);
    bar->addWidget(m_title);
    bar->addStretch(1);

    TButtonConfig theme;
    theme.type = TButtonType::icon;
    theme.size = TButtonSize::sm().copyWith(16);
    theme.icon = QStringLiteral("nights_stay");
    theme.activeIcon = QStringLiteral("wb_sunny");
    theme.color = QColor(Qt::white);
    theme.tooltip = QStringLiteral("Switch theme");
    theme.onChanged = [this](bool dark) { setDark(dark); };
    bar->addWidget(new TButton(theme, m_topBar));

    TButtonConfig width;
    width.type = TButtonType::icon;
    width.size = TButtonSize::sm().copyWith(16);
    width.icon = QStringLiteral("phone_android");
    width.activeIcon = QStringLiteral("desktop_windows");
    width.color = QColor(Qt::white);
    width.tooltip = QStringLiteral("Switch width");
    width.onChanged = [this](bool mobile) { setMobile(mobile); };
    bar->addWidget(new TButton(width, m_topBar));
    layout->addWidget(m_topBar);

    m_scroll->setFrameShape(QFrame::NoFrame);
    // The page follows the width of the viewport. With the horizontal bar off as well, a section
    // with a larger minimum width would be cut off at the right.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(m_scroll, 1);
    connect(&TThemeHost::instance(), &TThemeHost::changed, this, [this] { rebuild(); });
    rebuild();
}

void GalleryWindow::setDark(bool dark)
{
    TThemeHost::instance().setMode(dark ? TThemeMode::dark : TThemeMode::light);
}

// The height is kept. The resize comes first because rebuild() chooses its margins by the window's
// mobile state, and no theme signal is sent here to start the rebuild.
void GalleryWindow::setMobile(bool mobile)
{
    resize(mobile ? 420 : 1280, height());
    rebuild();
}

void GalleryWindow::rebuild()
{
    const TColorScheme &scheme = ViewContextX::colorScheme(this);
    QPalette bar = m_topBar->palette();
    bar.setColor(QPalette::Window, ViewContextX::theme(this).layoutBackgroundColor);
    m_topBar->setPalette(bar);
    // A child widget does not paint its Window colour unless it fills its own background.
    m_topBar->setAutoFillBackground(true);
    m_title->setFont(ViewContextX::font(this, 18, QFont::Medium));
    QPalette title = m_title->palette();
    title.setColor(QPalette::WindowText, Qt::white);
    m_title->setPalette(title);

    // Made inside the window, so that every control measures the right width from the start.
    auto *page = new QWidget(m_scroll->viewport());
    QPalette p = page->palette();
    p.setColor(QPalette::Window, scheme.isDark ? scheme.background : scheme.surfaceContainerLow);
    page->setPalette(p);
    page->setAutoFillBackground(true);
    auto *column = new QVBoxLayout(page);
    // At a window width of 420 the mobile margins leave 420 - 2 * 12 = 396 pixels for a section.
    const int margin = ViewContextX::isMobile(this) ? 12 : 28;
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(6);
    column->addWidget(GallerySections::palettes(page));
    column->addWidget(GallerySections::buttons(page));
    column->addWidget(GallerySections::buttonGroups(page));
    column->addWidget(InputGallerySections::inputs(page));
    column->addWidget(InputGallerySections::form(page));
    column->addWidget(GallerySections::iconsAndCards(page));
    column->addWidget(GallerySections::images(page));
    column->addWidget(GallerySections::lists(page));
    column->addWidget(GallerySections::recordTable(page));
    column->addWidget(GallerySections::feedback(page));
    column->addStretch(1);
    m_scroll->setWidget(page); // deletes the old page
    m_page = page;
    // Queued, so the focus is set once control is back in the event loop. The page is the context
    // object: if another rebuild deletes it first, the call is dropped with it.
    QMetaObject::invokeMethod(
        page, [page] { InputGallerySections::focusExample(page); }, Qt::QueuedConnection);
}

void GalleryWindow::showOverlays()
{
    const ViewContext ctx(this);
    TToastService::success(ctx, QStringLiteral("The work centre was saved."), QStringLiteral("Success"));
    TToastService::warning(ctx, QStringLiteral("No folder chosen for upload.dat yet."));
    TToastService::error(ctx, QStringLiteral("Connection refused. Please try again later."),
                         QStringLiteral("Error"));
    // The first button with a tooltip on the page shows its bubble.
    for (TButton *b : m_page->findChildren<TButton *>()) {
        // The top edge must lie more than 200 pixels below the window's top, so scrolling changes
        // which button is chosen.
        if (b->tooltipController() && b->isVisible() && b->mapTo(this, QPoint()).y() > 200) {
            // A made-up enter event stands for the pointer. sendEvent() delivers it before
            // returning, so it can live on the stack.
            QEnterEvent e(QPointF(2, 2), QPointF(2, 2), b->mapToGlobal(QPointF(2, 2)));
            QCoreApplication::sendEvent(b, &e);
            break;
        }
    }
    // The callback is empty, so confirming deletes nothing.
    TAlertService::confirmDelete(ctx, [] {});
}

void GalleryWindow::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), ViewContextX::colorScheme(this).background);
}
