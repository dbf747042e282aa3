/*
 * Shows the page of the router's top entry, inside the shell frame or on its own, and follows the
 * router through its changed signal. sync does the work in a fixed order: drop pages whose entries
 * are gone, build the top page if it is missing, create or end the frame, then reveal the result
 * through show. Pages and frame are held by QPointer, so one destroyed elsewhere reads as null and
 * is built again when next needed. The router is a plain pointer and must outlive the use of the
 * view.
 */
#include "qo_widgets/helpers/router/t_router_view.h"

#include "qo_widgets/helpers/router/t_router.h"
#include "qo_widgets/helpers/t_guarded_call.h"

#include <QLabel>
#include <QSet>
#include <QVBoxLayout>

TRouterView::TRouterView(TRouter *router, QWidget *parent) : QWidget(parent), m_router(router)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    connect(router, &TRouter::changed, this, &TRouterView::sync);
    sync();
}

QWidget *TRouterView::currentPage() const
{
    return m_pages.value(m_router->stack().last().id).data();
}

QWidget *TRouterView::buildPage()
{
    const TRouter::Entry &top = m_router->stack().last();
    QString text = top.state.hasError() ? top.state.error : top.state.uri;
    if (top.route && top.route->builder) {
        QWidget *page = nullptr;
        // A builder that returns null without throwing also ends at the label below, which then
        // shows the location itself.
        const bool built = tGuardedCall(QStringLiteral("the page of ") + top.state.uri,
                                        [&] { page = top.route->builder(top.state); });
        if (page)
            return page;
        if (!built)
            text = QStringLiteral("This page could not be shown: ") + top.state.uri;
    }
    // The router's own error page: nothing matched, the redirects went round or the
    // page failed to build.
    auto *page = new QLabel(text);
    page->setObjectName(QStringLiteral("routerErrorPage"));
    page->setAlignment(Qt::AlignCenter);
    page->setTextFormat(Qt::PlainText);
    page->setWordWrap(true);
    return page;
}

void TRouterView::sync()
{
    // Drop the pages whose entries have left the stack.
    QSet<quint64> live;
    for (const TRouter::Entry &entry : m_router->stack())
        live.insert(entry.id);
    for (auto it = m_pages.begin(); it != m_pages.end();) {
        if (!live.contains(it.key())) {
            // The page may already be gone, for instance with its frame. deleteLater lets a
            // handler of the page finish when that handler started the navigation.
            if (it.value())
                it.value()->deleteLater();
            it = m_pages.erase(it);
        } else {
            ++it;
        }
    }

    const TRouter::Entry &top = m_router->stack().last();
    // A new id gets a null pointer here; a page still alive is reused with its state when a pop
    // returns to it.
    QPointer<QWidget> &page = m_pages[top.id];
    if (!page)
        page = buildPage();

    const auto &shell = m_router->config().shell;
    if (top.state.inShell && shell && !m_shell) {
        QWidget *frame = nullptr;
        // Without its frame the page is shown on its own; the next navigation tries again.
        tGuardedCall(QStringLiteral("the shell of ") + top.state.uri, [&] { frame = shell->builder(top.state); });
        if (frame) {
            m_shell = frame;
            m_layout->addWidget(frame);
        }
    }
    if (top.state.inShell && m_shell) {
        tGuardedCall(QStringLiteral("placing the page of ") + top.state.uri,
                     [&] { shell->placeChild(m_shell, page); });
        show(m_shell);
        return;
    }
    if (m_shell) {
        // Leaving the shell ends it; the pages it held go with it.
        m_shell->hide();
        m_shell->deleteLater();
        m_shell = nullptr;
    }
    // A page already in this widget keeps its place in the layout; one that is new or comes from
    // another parent is added.
    if (page->parentWidget() != this) {
        page->setParent(this);
        m_layout->addWidget(page);
    }
    show(page);
}

void TRouterView::show(QWidget *widget)
{
    // The previous widget is only hidden, as its entry may still be on the stack.
    if (m_shown && m_shown != widget)
        m_shown->hide();
    m_shown = widget;
    widget->show();
}
