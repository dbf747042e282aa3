#pragma once

#include "qo_widgets/helpers/router/t_router_state.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

// One route definition: a path relative to its parent (absolute at the top level), a
// name, the page it shows and nested routes.
struct TRoute
{
    QString path;
    QString name;
    std::function<QWidget *(const TRouterState &)> builder;
    QList<TRoute> routes;
};

// Routes whose pages are shown inside one frame (the page layout). The frame is built
// when a shell page is first shown and kept while the user stays inside the shell.
struct TShellRoute
{
    std::function<QWidget *(const TRouterState &)> builder;
    // Puts the page of the current route into the frame; the frame does not own it.
    std::function<void(QWidget *frame, QWidget *page)> placeChild;
    QList<TRoute> routes;
};
