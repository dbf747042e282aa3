#include "qo_widgets/widgets/toast/t_toast_area.h"

#include "qo_widgets/widgets/overlay/t_overlay_layer.h"
#include "qo_widgets/widgets/toast/t_toast_card.h"

#include "qo_widgets/helpers/t_shadow_painter.h"
#include "qo_widgets/helpers/t_theme_watcher.h"

#include <QEvent>
#include <QPainter>
#include <QRegion>

namespace {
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
    setGeometry(x, top(), width, y);
    // A widget takes the pointer within its mask only.
    setMask(surfaces);
    m_shadows->setGeometry(geometry().adjusted(-shadowBleed, -shadowBleed, shadowBleed, shadowBleed));
    m_shadows->show();
    m_shadows->update();
    show();
    raise();
}
