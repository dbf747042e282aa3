#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>

class QVBoxLayout;
class TRouter;

// Shows the router's current page: one page widget per stack entry, kept while its entry
// is on the stack, and the shell frame around the pages of the shell routes.
class TRouterView : public QWidget
{
    Q_OBJECT
public:
    explicit TRouterView(TRouter *router, QWidget *parent = nullptr);

    TRouter *router() const { return m_router; }
    QWidget *currentPage() const;
    QWidget *shellFrame() const { return m_shell; }

private:
    void sync();
    QWidget *buildPage();
    void show(QWidget *widget);

    TRouter *m_router;
    QVBoxLayout *m_layout;
    QHash<quint64, QPointer<QWidget>> m_pages;
    QPointer<QWidget> m_shell;
    QPointer<QWidget> m_shown;
};
