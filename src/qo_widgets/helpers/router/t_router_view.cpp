#include "qo_widgets/helpers/router/t_router_view.h"

#include "qo_widgets/helpers/router/t_router.h"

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
    if (top.route && top.route->builder) {
        if (QWidget *page = top.route->builder(top.state))
            return page;
    }
    // The router's own error page: nothing matched, or the redirects went round.
    auto *page = new QLabel(top.state.hasError() ? top.state.error : top.state.uri);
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
            if (it.value())
                it.value()->deleteLater();
            it = m_pages.erase(it);
        } else {
            ++it;
        }
    }

    const TRouter::Entry &top = m_router->stack().last();
    QPointer<QWidget> &page = m_pages[top.id];
    if (!page)
        page = buildPage();

    const auto &shell = m_router->config().shell;
    if (top.state.inShell && shell) {
        if (!m_shell) {
            m_shell = shell->builder(top.state);
            m_layout->addWidget(m_shell);
        }
        shell->placeChild(m_shell, page);
        show(m_shell);
        return;
    }
    if (m_shell) {
        // Leaving the shell ends it; the pages it held go with it.
        m_shell->hide();
        m_shell->deleteLater();
        m_shell = nullptr;
    }
    if (page->parentWidget() != this) {
        page->setParent(this);
        m_layout->addWidget(page);
    }
    show(page);
}

void TRouterView::show(QWidget *widget)
{
    if (m_shown && m_shown != widget)
        m_shown->hide();
    m_shown = widget;
    widget->show();
}
