#include "qo_widgets/widgets/toast/t_toast_area.h"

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

namespace {
QList<QPointer<QWidget>> &controlsKeptClear()
{
    static QList<QPointer<QWidget>> controls;
    return controls;
}

// What of the widget is seen, in window coordinates (a control scrolled out of its view
// has nothing seen).
QRect seenRect(const QWidget *widget, const QWidget *window)
{
    if (!widget->isVisible() || widget->window() != window)
        return {};
    const QRect seen = widget->visibleRegion().boundingRect();
    return seen.isEmpty() ? QRect() : seen.translated(widget->mapTo(window, QPoint(0, 0)));
}

// The cards' elevation shadows, soft to their ends: painted inside a card they were cut
// at its narrow margins. Presses pass through it.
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

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!m_area)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPoint origin = m_area->pos() - pos();
        for (TToastCard *card : m_area->allCards()) {
            if (!card->isVisible())
                continue;
            QColor shadow = card->resolvedShadowColor();
            shadow.setAlphaF(shadow.alphaF() * card->opacity());
            const QRectF surface = card->surfaceRect().translated(card->pos() + origin);
            TShadowPainter::paintElevation(p, surface, card->resolvedRadius(), card->config().elevation, shadow);
        }
    }

private:
    QPointer<TToastArea> m_area;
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
    connect(layer, &TOverlayLayer::resized, this, &TToastArea::relayout);
    // A dialog opened while toasts show: they move off its controls.
    connect(layer, &TOverlayLayer::added, this, [this](QWidget *entry) {
        if (qobject_cast<TModal *>(entry) && !m_toasts.isEmpty())
            QTimer::singleShot(0, this, &TToastArea::relayout);
    });
    hide();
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
    card->setParent(this);
    m_toasts.append(card);
    connect(card, &QObject::destroyed, this, [this] {
        m_toasts.removeIf([](const QPointer<TToastCard> &t) { return t.isNull(); });
        relayout();
    });
    connect(card, &TToastCard::opacityChanged, m_shadows, qOverload<>(&QWidget::update));
    card->show();
    relayout();
    TOverlayLayer::of(m_window)->restack();
    card->start();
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
    if (watched == m_clearOf) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            if (!m_toasts.isEmpty())
                relayout();
            break;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TToastArea::keepClearOfControl(QWidget *control)
{
    QList<QPointer<QWidget>> &controls = controlsKeptClear();
    controls.removeIf([](const QPointer<QWidget> &c) { return c.isNull(); });
    if (control && !controls.contains(control))
        controls.append(control);
}

QList<QRect> TToastArea::controlsToKeepClear() const
{
    QList<QRect> out;
    for (const QPointer<QWidget> &control : std::as_const(controlsKeptClear()))
        if (control)
            if (const QRect r = seenRect(control, m_window); !r.isEmpty())
                out.append(r);
    for (QWidget *entry : TOverlayLayer::of(m_window)->entries()) {
        auto *modal = qobject_cast<TModal *>(entry);
        if (!modal || !modal->isVisible())
            continue;
        QList<QWidget *> controls = modal->findChildren<QWidget *>();
        controls.removeIf([](const QWidget *w) { return !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy(); });
        if (QWidget *close = modal->closeControl())
            controls.append(close);
        for (const QWidget *control : std::as_const(controls))
            if (const QRect r = seenRect(control, m_window); !r.isEmpty())
                out.append(r);
    }
    return out;
}

int TToastArea::freeTop(const QRegion &cards, const QList<QRect> &controls) const
{
    const int first = top();
    QList<int> tops{first};
    for (const QRect &r : controls)
        if (r.bottom() + 1 + gapBelowControls > first)
            tops.append(r.bottom() + 1 + gapBelowControls);
    std::sort(tops.begin(), tops.end());
    const int bottom = m_window->height();
    int best = first;
    qint64 leastCovered = -1;
    for (const int y : std::as_const(tops)) {
        const QRegion at = cards.translated(0, y);
        if (y > first && at.boundingRect().bottom() >= bottom)
            break;
        qint64 covered = 0;
        for (const QRect &r : controls)
            for (const QRect &part : at.intersected(r))
                covered += qint64(part.width()) * part.height();
        if (covered == 0)
            return y;
        if (leastCovered < 0 || covered < leastCovered) {
            leastCovered = covered;
            best = y;
        }
    }
    return best;
}

int TToastArea::top() const
{
    constexpr int margin = 8;
    if (!m_clearOf || !m_clearOf->isVisible() || m_clearOf->window() != m_window)
        return margin;
    return std::max(margin, m_clearOf->mapTo(m_window, QPoint(0, m_clearOf->height())).y());
}

void TToastArea::relayout()
{
    m_toasts.removeIf([](const QPointer<TToastCard> &t) { return t.isNull(); });
    if (m_toasts.isEmpty()) {
        hide();
        m_shadows->hide();
        return;
    }
    const int windowWidth = m_window->width();
    const int width = m_placement == Placement::topRight ? std::min(desktopWidth, windowWidth)
                                                         : std::min(windowWidth - 16, 480);
    int y = 0;
    QRegion surfaces;
    for (const auto &toast : std::as_const(m_toasts)) {
        const int h = toast->hasHeightForWidth() ? toast->heightForWidth(width) : toast->sizeHint().height();
        toast->setGeometry(0, y, width, h);
        surfaces += toast->surfaceRect().toAlignedRect().translated(0, y);
        y += h;
    }
    const int x = m_placement == Placement::topRight ? windowWidth - width : (windowWidth - width) / 2;
    setGeometry(x, freeTop(surfaces.translated(x, 0), controlsToKeepClear()), width, y);
    // A widget takes the pointer within its mask only.
    setMask(surfaces);
    m_shadows->setGeometry(geometry().adjusted(-shadowBleed, -shadowBleed, shadowBleed, shadowBleed));
    m_shadows->show();
    m_shadows->update();
    show();
    raise();
}
