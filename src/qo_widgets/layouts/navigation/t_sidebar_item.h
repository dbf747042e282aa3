#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

// One entry of the menu: icon, label, an optional route with its page, nested entries.
// The label also names the route and titles the placeholder page of an entry without
// a page of its own.
struct TSidebarItem
{
    using PageBuilder = std::function<QWidget *()>;

    QString icon; // material icon name
    QString label;
    std::optional<QString> route;
    PageBuilder page;
    QList<TSidebarItem> children;
    bool home = false;

    TSidebarItem copyWith(std::optional<QList<TSidebarItem>> newChildren = std::nullopt,
                          std::optional<bool> newHome = std::nullopt,
                          std::optional<QString> newRoute = std::nullopt) const;

    // The own route or any descendant's, by exact text.
    bool containsRoute(const QString &location) const;
    bool hasChildren() const { return !children.isEmpty(); }

    // A relative path with a nested segment (orders/5) is pushed above the current page;
    // every other route replaces the location. Nothing without a route.
    void navigate() const;

    QString toString() const;
};
