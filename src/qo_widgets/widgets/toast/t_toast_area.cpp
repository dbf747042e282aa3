#include "qo_widgets/widgets/toast/t_toast_area.h"

#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/widgets/modal/t_modal.h"
#include "qo_widgets/widgets/overlay/t_overlay_layer.h"
#include "qo_widgets/widgets/toast/t_toast_card.h"

#include "qo_widgets/helpers/t_shadow_painter.h"
#include "qo_widgets/helpers/t_theme_watcher.h"

#include <QEvent>
#include <QPainter>
#include <QRegion>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {
QList<QPointer<QWidget>> &rowsKeptClear()
{
    static QList<QPointer<QWidget>> rows;
    return rows;
}

// The part of the widget that is seen, in window coordinates: nothing while it is hidden,
// in another window, or scrolled out of its view.
QRect seenRect(const QWidget *widget, const QWidget *window)
{
    if (!widget || !widget->isVisible() || widget->window() != window)
        return {};
    const QRect seen = widget->visibleRegion().boundingRect();
    return seen.isEmpty() ? QRect() : seen.translated(widget->mapTo(window, QPoint(0, 0)));
}

class RowWatcher : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::ParentChange:
            if (watched->isWidgetType())
                TToastArea::rowChanged(static_cast<QWidget *>(watched));
            break;
        default: break;
        }
        return false;
    }
};

qint64 coveredArea(const QRegion &cards, const QList<QRect> &rects)
{
    qint64 area = 0;
    for (const QRect &r : rects)
        for (const QRect &part : cards.intersected(r))
            area += qint64(part.width()) * part.height();
    return area;
}

bool covers(const QRegion &cards, const QList<QRect> &rects)
{
    return std::any_of(rects.cbegin(), rects.cend(), [&cards](const QRect &r) { return cards.intersects(r); });
}

// The cards' elevation shadows, soft to their ends: painted inside a card they were cut
// at its narrow margins. Presses pass through it. Each card's shadow is drawn once at full
// strength and laid down at the card's opacity, not drawn layer by layer on every frame
// of a fade.
class ToastShadows : public QWidget
{
public:
    ToastShadows(TToastArea *area, QWidget *window) : QWidget(window), m_area(area)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_NoSystemBackground);
        // The cards' shadow colour is the mode's.
        new TThemeWatcher(this, [this] { update(); });
    }

    // The part of this widget the card's shadow may cover.
    QRect reachOf(const TToastCard *card) const
    {
        if (!m_area)
            return {};
        const int bleed = TToastArea::shadowBleed;
        return card->geometry().translated(m_area->pos() - pos()).adjusted(-bleed, -bleed, bleed, bleed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!m_area)
            return;
        const QList<TToastCard *> cards = m_area->allCards();
        m_drawn.removeIf([&cards](const Drawn &drawn) { return !drawn.card || !cards.contains(drawn.card); });
        QPainter p(this);
        const QPoint origin = m_area->pos() - pos();
        for (TToastCard *card : cards) {
            if (!card->isVisible() || card->opacity() <= 0)
                continue;
            const QRectF surface = card->surfaceRect().translated(card->pos() + origin);
            const Drawn &drawn = drawnFor(card, surface);
            p.setOpacity(card->opacity());
            p.drawImage(drawn.at, drawn.image);
        }
    }

private:
    struct Drawn
    {
        QPointer<TToastCard> card;
        QSizeF size;
        QPointF fraction;
        double radius = 0;
        double elevation = 0;
        QRgb color = 0;
        qreal ratio = 1;
        QImage image;
        QPoint at;
    };

    const Drawn &drawnFor(TToastCard *card, const QRectF &surface)
    {
        const int bleed = TToastArea::shadowBleed;
        const QPointF whole(std::floor(surface.x()), std::floor(surface.y()));
        Drawn want{.card = card,
                   .size = surface.size(),
                   .fraction = surface.topLeft() - whole,
                   .radius = card->resolvedRadius(),
                   .elevation = card->config().elevation,
                   .color = card->resolvedShadowColor().rgba(),
                   .ratio = devicePixelRatioF()};
        want.at = whole.toPoint() - QPoint(bleed, bleed);
        for (Drawn &drawn : m_drawn) {
            if (drawn.card != card)
                continue;
            if (drawn.size != want.size || drawn.fraction != want.fraction || drawn.radius != want.radius
                || drawn.elevation != want.elevation || drawn.color != want.color || drawn.ratio != want.ratio) {
                drawn = want;
                paint(drawn);
            }
            drawn.at = want.at;
            return drawn;
        }
        m_drawn.append(want);
        paint(m_drawn.last());
        return m_drawn.last();
    }

    static void paint(Drawn &drawn)
    {
        const int bleed = TToastArea::shadowBleed;
        const QSize logical = QSizeF(drawn.size.width() + drawn.fraction.x() + 2 * bleed + 1,
                                     drawn.size.height() + drawn.fraction.y() + 2 * bleed + 1)
                                  .toSize();
        drawn.image = QImage(logical * drawn.ratio, QImage::Format_ARGB32_Premultiplied);
        drawn.image.setDevicePixelRatio(drawn.ratio);
        drawn.image.fill(Qt::transparent);
        QPainter p(&drawn.image);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF surface(QPointF(bleed, bleed) + drawn.fraction, drawn.size);
        TShadowPainter::paintElevation(p, surface, drawn.radius, drawn.elevation, QColor::fromRgba(drawn.color));
    }

    QPointer<TToastArea> m_area;
    QList<Drawn> m_drawn;
};
} // namespace

TToastArea *TToastArea::of(QWidget *window, Placement placement)
{
    const QString name = placement == Placement::topRight ? QStringLiteral("qo_toasts_top_right")
                                                          : QStringLiteral("qo_toasts_top_center");
    if (auto *area = window->findChild<TToastArea *>(name, Qt::FindDirectChildrenOnly))
        return area;
    auto *area = new TToastArea(window, placement);
    area->setObjectName(name);
    return area;
}

TToastArea::TToastArea(QWidget *window, Placement placement)
    : QWidget(window), m_placement(placement), m_window(window)
{
    setAttribute(Qt::WA_TranslucentBackground);
    TOverlayLayer *layer = TOverlayLayer::of(window);
    // Added first, so the layer keeps it right below the area.
    m_shadows = new ToastShadows(this, window);
    layer->add(m_shadows, TOverlayLayer::Level::topmost);
    m_shadows->hide();
    connect(this, &QObject::destroyed, m_shadows, &QObject::deleteLater);
    layer->add(this, TOverlayLayer::Level::topmost);
    connect(layer, &TOverlayLayer::resized, this, [this] {
        if (!handOverOnWidening())
            relayout();
    });
    // A dialog opened while toasts show: they move off its box, and back when it goes.
    connect(layer, &TOverlayLayer::added, this, [this](QWidget *entry) {
        auto *modal = qobject_cast<TModal *>(entry);
        if (!modal)
            return;
        modal->installEventFilter(this);
        modal->box()->installEventFilter(this);
        connect(modal, &QObject::destroyed, this, &TToastArea::scheduleRelayout);
        scheduleRelayout();
    });
    hide();
}

struct TToastArea::KeptClear
{
    // What no card may cover: the open dialog's box, else the page's first rows.
    QList<QRect> rects;
    // Where no place clears them: the rows' controls, whose covered area is kept least.
    QList<QRect> controls;
    // The top of the dialog's body, below its title and close icon; -1 without a dialog.
    int belowDialogHeader = -1;
};

void TToastArea::keepClearOfControls(QWidget *row)
{
    QList<QPointer<QWidget>> &rows = rowsKeptClear();
    rows.removeIf([](const QPointer<QWidget> &r) { return r.isNull(); });
    if (!row || rows.contains(row))
        return;
    rows.append(row);
    // Built before it was put in its window (a page opened under a greeting toast), the row
    // makes the toasts of the window it shows in place themselves anew.
    static RowWatcher watcher;
    row->installEventFilter(&watcher);
}

void TToastArea::rowChanged(QWidget *row)
{
    QWidget *window = row->window();
    if (!window || window == row)
        return;
    for (auto *area : window->findChildren<TToastArea *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (area->m_toasts.isEmpty())
            continue;
        area->watchRows();
        area->scheduleRelayout();
    }
}

TToastArea::~TToastArea()
{
    // The cards die with the area; they must not report back to a half-destroyed one.
    for (const auto &t : std::as_const(m_toasts))
        if (t)
            disconnect(t, nullptr, this, nullptr);
}

QList<TToastCard *> TToastArea::allCards() const
{
    QList<TToastCard *> out;
    for (const auto &t : m_toasts)
        if (t)
            out.append(t);
    return out;
}

QList<TToastCard *> TToastArea::toasts() const
{
    QList<TToastCard *> out;
    for (const auto &t : m_toasts)
        if (t && !t->isDismissing())
            out.append(t);
    return out;
}

void TToastArea::addToast(TToastCard *card)
{
    adopt(card);
    relayout();
    TOverlayLayer::of(m_window)->restack();
    card->start();
}

void TToastArea::adopt(TToastCard *card)
{
    card->setParent(this);
    m_toasts.append(card);
    connect(card, &QObject::destroyed, this, [this] {
        m_toasts.removeIf([](const QPointer<TToastCard> &t) { return t.isNull(); });
        relayout();
    });
    // A fading card repaints its own shadow, not those of the others.
    connect(card, &TToastCard::opacityChanged, m_shadows,
            [shadows = m_shadows, card] { shadows->update(static_cast<ToastShadows *>(shadows)->reachOf(card)); });
    card->show();
}

// Left at the top centre of a wide window, a toast shown while it was narrow stood over the
// page's title until it faded; it goes where a new toast would stand. A toast shown wide
// stays at the top right of a narrowed window, which it still fits.
bool TToastArea::handOverOnWidening()
{
    if (m_placement != Placement::topCenter || m_toasts.isEmpty() || ViewContextX::isMobile(m_window))
        return false;
    TToastArea *wide = of(m_window, Placement::topRight);
    const QList<QPointer<TToastCard>> cards = std::exchange(m_toasts, {});
    for (const QPointer<TToastCard> &card : cards) {
        if (!card)
            continue;
        disconnect(card, nullptr, this, nullptr);
        disconnect(card, nullptr, m_shadows, nullptr);
        card->setMobile(false);
        wide->adopt(card);
    }
    relayout();
    wide->relayout();
    TOverlayLayer::of(m_window)->restack();
    return true;
}

void TToastArea::keepClearOf(QWidget *widget)
{
    if (m_clearOf == widget)
        return;
    if (m_clearOf)
        m_clearOf->removeEventFilter(this);
    m_clearOf = widget;
    if (widget)
        widget->installEventFilter(this);
    relayout();
}

bool TToastArea::event(QEvent *event)
{
    // A shown card asks for another size (its text took a new font or scale): the area
    // places its cards itself, so no layout would give it one.
    if (event->type() == QEvent::LayoutRequest && !m_toasts.isEmpty())
        relayout();
    return QWidget::event(event);
}

bool TToastArea::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ParentChange:
        if (m_toasts.isEmpty())
            break;
        if (watched == m_clearOf)
            relayout();
        else
            scheduleRelayout();
        break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

void TToastArea::scheduleRelayout()
{
    // Many moves of one layout pass (a page laid out anew, a scroll) make one placement.
    if (m_relayoutQueued)
        return;
    m_relayoutQueued = true;
    QTimer::singleShot(0, this, &TToastArea::relayout);
}

void TToastArea::watchRows()
{
    for (const QPointer<QWidget> &row : std::as_const(rowsKeptClear())) {
        if (!row || row->window() != m_window)
            continue;
        // Installed again it is not installed twice.
        for (QWidget *w = row; w && w != m_window; w = w->parentWidget())
            w->installEventFilter(this);
    }
}

int TToastArea::top() const
{
    constexpr int margin = 8;
    if (!m_clearOf || !m_clearOf->isVisible() || m_clearOf->window() != m_window)
        return margin;
    return std::max(margin, m_clearOf->mapTo(m_window, QPoint(0, m_clearOf->height())).y());
}

int TToastArea::fullWidth() const
{
    const int windowWidth = m_window->width();
    return m_placement == Placement::topRight ? std::min(desktopWidth, windowWidth)
                                              : std::min(windowWidth - 16, 480);
}

int TToastArea::xFor(int width) const
{
    const int windowWidth = m_window->width();
    return m_placement == Placement::topRight ? windowWidth - width : (windowWidth - width) / 2;
}

QRegion TToastArea::surfaces(int width) const
{
    QRegion out;
    int y = 0;
    for (const auto &toast : m_toasts) {
        if (!toast)
            continue;
        const int h = toast->hasHeightForWidth() ? toast->heightForWidth(width) : toast->sizeHint().height();
        out += QRectF(0, y, width, h).marginsRemoved(toast->resolvedMargin()).toAlignedRect();
        y += h;
    }
    return out;
}

TToastArea::KeptClear TToastArea::keptClear() const
{
    KeptClear out;
    // The topmost dialog is the one in use: the page and the dialogs below lie under its barrier.
    const QList<QWidget *> entries = TOverlayLayer::of(m_window)->entries();
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
        auto *modal = qobject_cast<TModal *>(*it);
        if (!modal || !modal->isVisible())
            continue;
        const QRect box = seenRect(modal->box(), m_window);
        if (box.isEmpty())
            continue;
        out.rects.append(box);
        const QRect header = seenRect(modal->header(), m_window);
        out.belowDialogHeader = header.isEmpty() ? box.top() : header.bottom() + 1;
        return out;
    }
    for (const QPointer<QWidget> &row : std::as_const(rowsKeptClear())) {
        const QRect seen = seenRect(row, m_window);
        if (seen.isEmpty())
            continue;
        out.rects.append(seen);
        for (const QWidget *control : row->findChildren<QWidget *>()) {
            if (control->focusPolicy() == Qt::NoFocus || control->focusProxy())
                continue;
            if (const QRect r = seenRect(control, m_window); !r.isEmpty())
                out.controls.append(r);
        }
    }
    return out;
}

TToastArea::Spot TToastArea::place() const
{
    const int first = top();
    const int full = fullWidth();
    const Spot home{xFor(full), first, full};
    const KeptClear kept = keptClear();
    if (kept.rects.isEmpty())
        return home;
    const int bottom = m_window->height() - clearance;
    const auto fits = [&](const QRegion &cards, int top) {
        return top == first || cards.boundingRect().bottom() <= bottom;
    };
    // From the corner down: at each height the full width first, then narrowed to stand
    // beside what is kept clear (the dimmed page right of a dialog).
    QList<int> tops{first};
    for (const QRect &r : kept.rects)
        if (r.bottom() + 1 + clearance > first)
            tops.append(r.bottom() + 1 + clearance);
    std::sort(tops.begin(), tops.end());
    tops.erase(std::unique(tops.begin(), tops.end()), tops.end());
    const QRegion fullCards = surfaces(full);
    const int leftMargin = fullCards.isEmpty() ? 0 : fullCards.boundingRect().left();
    for (const int top : std::as_const(tops)) {
        const QRegion atFull = fullCards.translated(xFor(full), top);
        if (fits(atFull, top) && !covers(atFull, kept.rects))
            return {xFor(full), top, full};
        if (m_placement != Placement::topRight)
            continue;
        int left = 0;
        for (const QRect &r : kept.rects)
            if (r.top() <= atFull.boundingRect().bottom() && r.bottom() >= top)
                left = std::max(left, r.right() + 1 + clearance);
        const int narrowed = std::min(full, m_window->width() - left + leftMargin);
        if (narrowed >= narrowestWidth && narrowed < full) {
            const QRegion atNarrowed = surfaces(narrowed).translated(xFor(narrowed), top);
            if (fits(atNarrowed, top) && !covers(atNarrowed, kept.rects))
                return {xFor(narrowed), top, narrowed};
        }
    }
    // No place clears them (a form filling a narrow window).
    if (kept.belowDialogHeader >= 0)
        return {xFor(full), std::max(first, kept.belowDialogHeader + clearance), full};
    Spot best = home;
    qint64 least = std::numeric_limits<qint64>::max();
    QList<int> rowTops = tops;
    for (const QRect &r : kept.controls)
        if (r.bottom() + 1 + clearance > first)
            rowTops.append(r.bottom() + 1 + clearance);
    std::sort(rowTops.begin(), rowTops.end());
    for (const int top : std::as_const(rowTops)) {
        const QRegion at = fullCards.translated(xFor(full), top);
        if (!fits(at, top))
            break;
        const qint64 covered = coveredArea(at, kept.controls);
        if (covered < least) {
            least = covered;
            best = {xFor(full), top, full};
        }
    }
    return best;
}

void TToastArea::relayout()
{
    m_relayoutQueued = false;
    m_toasts.removeIf([](const QPointer<TToastCard> &t) { return t.isNull(); });
    if (m_toasts.isEmpty()) {
        hide();
        m_shadows->hide();
        return;
    }
    watchRows();
    const Spot spot = place();
    int y = 0;
    QRegion surfaces;
    for (const auto &toast : std::as_const(m_toasts)) {
        const int h = toast->hasHeightForWidth() ? toast->heightForWidth(spot.width) : toast->sizeHint().height();
        toast->setGeometry(0, y, spot.width, h);
        surfaces += toast->surfaceRect().toAlignedRect().translated(0, y);
        y += h;
    }
    setGeometry(spot.x, spot.top, spot.width, y);
    // A widget takes the pointer within its mask only.
    setMask(surfaces);
    m_shadows->setGeometry(geometry().adjusted(-shadowBleed, -shadowBleed, shadowBleed, shadowBleed));
    m_shadows->show();
    m_shadows->update();
    show();
    raise();
}
