/*
 * Draws the breadcrumb strip from the router's state and sends a click or key press on a crumb
 * back to the router. crumbs() turns a location into a list of labels, routes and last flags;
 * rebuild() makes a fresh row of labels and separators from it. The router's change signal and
 * setConfig() lead to rebuild(), while a theme change leads to restyle(), which keeps the widgets
 * and sets their fonts and colours again.
 */
#include "qo_widgets/layouts/widgets/breadcrumbs/t_breadcrumbs.h"

#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/router/t_router.h"
#include "qo_widgets/helpers/t_tap_keys.h"
#include "qo_widgets/helpers/t_theme_watcher.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {
// The rest of the segment is lowered too, so "userSettings" becomes "Usersettings".
QString capitalised(const QString &segment)
{
    if (segment.isEmpty())
        return segment;
    return segment.left(1).toUpper() + segment.mid(1).toLower();
}

// A crumb that is a link goes to its path on a click, keeping the navigation's extra data.
class CrumbLabel : public QLabel
{
public:
    CrumbLabel(const QString &text, const QString &route, bool link, QWidget *parent)
        : QLabel(text, parent), m_route(route), m_link(link)
    {
        // Labels can come from the route or the navigation's extra data; plain text keeps QLabel
        // from reading markup in them.
        setTextFormat(Qt::PlainText);
        setContentsMargins(4, 2, 4, 2);
        setAccessibleName(text);
        if (link) {
            setCursor(Qt::PointingHandCursor);
            TTapKeys::makeReachable(this);
        }
    }

    // The last crumb is the page shown, in the primary colour; the others link back.
    void restyle(const QWidget *context)
    {
        setFont(ViewContextX::font(context, 16, m_link ? QFont::Light : QFont::Normal));
        const TColorScheme &scheme = ViewContextX::colorScheme(context);
        setStyleSheet(
            QStringLiteral("color: %1;").arg((m_link ? scheme.onSurfaceVariant : scheme.primary.color()).name()));
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            follow();
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        if (m_link && TTapKeys::activates(event))
            follow();
        else
            QLabel::keyPressEvent(event);
    }

    void paintEvent(QPaintEvent *event) override
    {
        QLabel::paintEvent(event);
        if (hasFocus()) {
            QPainter painter(this);
            TTapKeys::paintFocusRing(painter, QRectF(rect()), palette().color(foregroundRole()), 4);
        }
    }

private:
    // The extra goes along because crumbs() takes its "labels" map from it; without that, segments
    // named there would fall back to the menu or their own text.
    void follow()
    {
        if (!m_link)
            return;
        if (TRouter *router = TRouter::instance())
            router->go(m_route, router->state().extra);
    }

    QString m_route;
    bool m_link;
};

void styleSeparator(QLabel *separator, const QWidget *context)
{
    separator->setStyleSheet(QStringLiteral("color: #9E9E9E;"));
    separator->setFont(ViewContextX::font(context, 16, QFont::Normal));
}
} // namespace

TBreadcrumbs::TBreadcrumbs(const Config &config, QWidget *parent) : QScrollArea(parent), m_config(config)
{
    setObjectName(QStringLiteral("breadcrumbs"));
    setFrameShape(QFrame::NoFrame);
    // The links take the keyboard, not the strip that holds them.
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    if (TRouter *router = TRouter::instance())
        connect(router, &TRouter::changed, this, &TBreadcrumbs::rebuild);
    // The crumbs stay: a switch or a new text scale changes their look only.
    new TThemeWatcher(this, [this] { restyle(); });
    rebuild();
}

void TBreadcrumbs::setConfig(const Config &config)
{
    m_config = config;
    rebuild();
}

// Depth-first search: an entry is tested before its children, so of two entries with the same
// route the first in menu order wins. The result is a copy, independent of items.
std::optional<TSidebarItem> TBreadcrumbs::findItemByRoute(const QList<TSidebarItem> &items, const QString &route)
{
    for (const TSidebarItem &item : items) {
        if (!item.route)
            continue;
        if (*item.route == route)
            return item;
        if (auto found = findItemByRoute(item.children, route))
            return found;
    }
    return std::nullopt;
}

// "/shop/orders/42" gives the routes "/shop", "/shop/orders" and "/shop/orders/42", the third
// marked last. Doubled or trailing slashes add no crumb, since empty parts are skipped.
QList<TBreadcrumbs::Crumb> TBreadcrumbs::crumbs(const Config &config, const TRouterState &state)
{
    const QString location = state.matchedLocation;
    const QStringList segments = location.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QHash<QString, QString> labels;
    // toMap() yields an empty map for an extra of another kind, so missing labels need no test.
    const QVariantMap extra = state.extra.toMap();
    const QVariantMap given = extra.value(QStringLiteral("labels")).toMap();
    for (auto it = given.cbegin(); it != given.cend(); ++it)
        labels.insert(it.key(), it.value().toString());

    QList<Crumb> out;
    if (config.showHome)
        out.append({config.homeLabel, config.homeRoute, location == config.homeRoute});
    for (qsizetype i = 0; i < segments.size(); ++i) {
        const QString path = QLatin1Char('/') + segments.mid(0, i + 1).join(QLatin1Char('/'));
        // With a homeRoute such as "/home", the home crumb already stands for that path; without
        // this test it would show twice.
        if (config.showHome && path == config.homeRoute)
            continue;
        QString label;
        // The map is keyed by the bare segment, not the path, and wins over the menu, which wins
        // over the capitalised segment. The same segment at two depths gets the same label from
        // the map.
        if (labels.contains(segments.at(i)))
            label = labels.value(segments.at(i));
        else if (auto item = findItemByRoute(config.items, path))
            label = item->label;
        else
            label = capitalised(segments.at(i));
        out.append({label, path, i == segments.size() - 1});
    }
    return out;
}

void TBreadcrumbs::rebuild()
{
    TRouter *router = TRouter::instance();
    m_crumbs = router ? crumbs(m_config, router->state()) : QList<Crumb>{};
    auto *row = new QWidget;
    row->setAutoFillBackground(false);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (qsizetype i = 0; i < m_crumbs.size(); ++i) {
        const Crumb &crumb = m_crumbs.at(i);
        if (i > 0) {
            auto *separator = new QLabel(QStringLiteral("/"), row);
            separator->setContentsMargins(8, 0, 8, 0);
            styleSeparator(separator, this);
            layout->addWidget(separator);
        }
        auto *label = new CrumbLabel(crumb.label, crumb.route, !crumb.last, row);
        label->restyle(this);
        layout->addWidget(label);
    }
    layout->addStretch(1);
    // setWidget() takes the row over and deletes the one before, so pointers to old labels end
    // here.
    setWidget(row);
    row->setAutoFillBackground(false); // setWidget turns it on: the bar shows through
    setFixedHeight(row->sizeHint().height());
}

void TBreadcrumbs::restyle()
{
    QWidget *row = widget();
    if (!row)
        return;
    // findChildren() returns crumbs and separators alike; the cast tells them apart. CrumbLabel
    // has no Q_OBJECT, so qobject_cast would not do.
    for (QLabel *label : row->findChildren<QLabel *>()) {
        if (auto *crumb = dynamic_cast<CrumbLabel *>(label))
            crumb->restyle(this);
        else
            styleSeparator(label, this);
    }
    // A new text scale changes the row's height, and the old fixed height would cut it or leave a
    // gap.
    setFixedHeight(row->sizeHint().height());
}
