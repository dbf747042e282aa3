#include "qo_widgets/widgets/list/t_list_base.h"

#include "qo_widgets/base/t_motion.h"
#include "qo_widgets/widgets/list/t_list_controller_base.h"
#include "qo_widgets/widgets/list/t_list_infinite_footer.h"
#include "qo_widgets/widgets/list/t_list_loading_bar.h"
#include "qo_widgets/widgets/list/t_list_rows.h"
#include "qo_widgets/widgets/list/t_list_view.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

TListBase::TListBase(TListControllerBase *controller, TListTheme theme, QWidget *parent)
    : QWidget(parent), m_controller(controller), m_theme(std::move(theme))
{
}

TListBase::~TListBase() = default;

void TListBase::start(TListRows *rows, const std::function<QWidget *(QWidget *)> &beforeItemsBuilder)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_view = new TListView(rows, this);

    QWidget *header = m_theme.headerBuilder ? m_theme.headerBuilder(this) : nullptr;
    QWidget *footer = m_theme.footerBuilder ? m_theme.footerBuilder(this) : nullptr;
    QWidget *before = beforeItemsBuilder ? beforeItemsBuilder(this) : nullptr;
    QWidget *infinite = nullptr;
    if (m_theme.infiniteScroll)
        infinite = m_theme.infiniteScrollFooterBuilder ? m_theme.infiniteScrollFooterBuilder(this)
                                                       : new TListInfiniteFooter(this);
    if (header && m_theme.headerSticky) {
        m_layout->addWidget(header);
        header->setObjectName(QStringLiteral("list_header"));
        m_header = header;
        header = nullptr;
    }
    if (m_theme.showLoadingBar) {
        m_loadingBar = m_theme.loadingBuilder ? m_theme.loadingBuilder(this) : new TListLoadingBar(this);
        m_layout->addWidget(m_loadingBar);
        m_loadingBar->hide();
    }
    m_layout->addWidget(m_view, 1);
    m_view->setParts(header, before, infinite, footer && !m_theme.footerSticky ? footer : nullptr);
    if (footer && m_theme.footerSticky) {
        footer->setObjectName(QStringLiteral("list_footer"));
        m_layout->addWidget(footer);
        m_footer = footer;
    }
    if (m_theme.grid)
        m_view->setGrid(m_theme.grid, [this] {
            return m_theme.gridDelegate ? m_theme.gridDelegate(this) : TGridDelegate{.crossAxisCount = 1};
        });

    m_entry = new QVariantAnimation(this);
    m_entry->setStartValue(0.0);
    m_entry->setEndValue(1.0);
    m_entry->setDuration(TMotion::durationMs(m_theme.entryAnimationMs));
    connect(m_entry, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { m_view->setAnimation(m_theme.animationBuilder, value.toDouble()); });
    // A row that slides on between a press and its release would leave the release beside
    // the button pressed, and the click would be lost: a press on a row holds the entrance
    // still until the button is let go. The rows' controls take the press before the list
    // could see it, so the application's events are watched while the entrance plays.
    connect(m_entry, &QAbstractAnimation::stateChanged, this, [this](QAbstractAnimation::State state) {
        if (state == QAbstractAnimation::Stopped)
            qApp->removeEventFilter(this);
        else
            qApp->installEventFilter(this);
    });
    connect(m_view, &TListView::reachedEnd, this, &TListBase::loadMoreIfAtEnd);
    bindController(m_controller);
}

void TListBase::bindController(TListControllerBase *controller)
{
    if (m_controller && m_controller != controller)
        disconnect(m_controller, nullptr, this, nullptr);
    m_controller = controller;
    if (!m_controller)
        return;
    m_providedItemsPerPage = m_controller->paging().itemsPerPage;
    connect(m_controller, &TListControllerBase::stateChanged, this, &TListBase::onStateChanged,
            Qt::UniqueConnection);
    onStateChanged();
}

void TListBase::setTheme(const TListTheme &theme)
{
    const bool durationChanged = theme.entryAnimationMs != m_theme.entryAnimationMs;
    m_theme = theme;
    if (durationChanged && m_entry)
        m_entry->setDuration(TMotion::durationMs(m_theme.entryAnimationMs));
}

double TListBase::animationValue() const
{
    // What the rows show: between the first rows and the start of the entrance (a turn of
    // the loop later) they already stand at its beginning.
    return m_view && animationEnabled() ? m_view->animationValue() : 1;
}

void TListBase::continueEntranceOf(const TListBase &previous)
{
    if (!animationEnabled() || !m_entryStarted || !previous.m_entryStarted || !previous.m_view)
        return;
    const double value = previous.m_view->animationValue();
    m_entrySettled = value >= 1;
    m_entryResumeMs = previous.m_entry->state() == QAbstractAnimation::Stopped ? 0
                                                                               : previous.m_entry->currentTime();
    m_view->setAnimation(m_theme.animationBuilder, m_entrySettled ? 1 : value);
}

bool TListBase::animationEnabled() const
{
    return m_theme.staggeredEntry && bool(m_theme.animationBuilder) && m_theme.entryAnimationMs > 0;
}

void TListBase::onStateChanged()
{
    if (!m_controller || !m_view)
        return;
    const TListPaging &state = m_controller->paging();
    const bool empty = m_controller->isEmpty();

    if (animationEnabled()) {
        if (empty && m_entryStarted && m_entry->state() != QAbstractAnimation::Running) {
            m_entryStarted = false;
            m_entrySettled = false;
            m_entryResumeMs = 0;
            m_view->setAnimation(m_theme.animationBuilder, 0);
        } else if (!empty && !m_entryStarted) {
            m_entryStarted = true;
            m_view->setAnimation(m_theme.animationBuilder, 0);
            QPointer<TListBase> self(this);
            QTimer::singleShot(0, this, [self] {
                if (!self || !self->m_entryStarted || self->m_entrySettled
                    || self->m_entry->state() != QAbstractAnimation::Stopped)
                    return;
                self->m_entry->start();
                if (self->m_entryResumeMs > 0)
                    self->m_entry->setCurrentTime(self->m_entryResumeMs);
            });
        }
    }

    if (m_loadingBar && m_loadingBar->isVisibleTo(this) != (state.loading && empty)) {
        m_loadingBar->setVisible(state.loading && empty);
        // The view takes the bar's room now, not a turn later: rows shown in between would
        // then move under a press aimed at them.
        m_layout->activate();
    }
    TListView::Content content = TListView::Content::rows;
    if (state.error)
        content = TListView::Content::error;
    else if (!state.loading && empty)
        content = TListView::Content::empty;
    m_view->setContent(content, state.error ? state.error->details : QString());
    m_view->syncRows();
    scheduleFillCheck();
}

void TListBase::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    handleAutoItemsPerPage();
    scheduleFillCheck();
}

bool TListBase::eventFilter(QObject *watched, QEvent *event)
{
    if (m_entry && watched->isWidgetType()) {
        if (event->type() == QEvent::MouseButtonPress && m_entry->state() == QAbstractAnimation::Running
            && m_view->viewport()->isAncestorOf(static_cast<QWidget *>(watched)))
            m_entry->pause();
        else if (event->type() == QEvent::MouseButtonRelease && m_entry->state() == QAbstractAnimation::Paused
                 && !static_cast<QMouseEvent *>(event)->buttons())
            // Resumed after the release has reached its button.
            QTimer::singleShot(0, m_entry, [entry = m_entry] {
                if (entry->state() == QAbstractAnimation::Paused)
                    entry->resume();
            });
    }
    return QWidget::eventFilter(watched, event);
}

void TListBase::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    handleAutoItemsPerPage();
}

void TListBase::handleAutoItemsPerPage()
{
    if (!m_controller || !isVisible() || m_autoPageSizePending)
        return;
    // Decided once the layouts around the list have settled: a list shown inside a page
    // that is still being laid out first sees a passing height (a row or two, or a first
    // small layout of its page), and the size taken from it would stay for good.
    m_autoPageSizePending = true;
    QPointer<TListBase> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        self->m_autoPageSizePending = false;
        self->applyAutoItemsPerPage();
    });
}

void TListBase::applyAutoItemsPerPage()
{
    TListControllerBase *controller = m_controller;
    if (!controller || !isVisible())
        return;
    const std::optional<int> n = m_autoPageSize.decide(m_providedItemsPerPage, controller->paging().itemsPerPage,
                                                       height());
    // Only while the list is still empty and idle, so a load that started meanwhile is
    // not doubled.
    if (!n || !controller->isEmpty() || controller->isFetching())
        return;
    if (controller->paging().itemsPerPage == *n)
        controller->handleRefresh();
    else
        controller->handleItemsPerPageChange(*n);
}

void TListBase::scheduleFillCheck()
{
    if (!m_theme.infiniteScroll || m_fillCheckPending)
        return;
    m_fillCheckPending = true;
    QPointer<TListBase> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        self->m_fillCheckPending = false;
        // Rows that do not fill the view give no scroll to react to: keep loading.
        if (self->m_view->verticalScrollBar()->maximum() == 0)
            self->loadMoreIfAtEnd();
    });
}

void TListBase::loadMoreIfAtEnd()
{
    if (!m_theme.infiniteScroll || !m_controller || !isVisible())
        return;
    const TListPaging &state = m_controller->paging();
    if (m_controller->isEmpty() || state.error || state.fetching || !state.hasMoreItems)
        return;
    m_controller->handleLoadMore();
}
