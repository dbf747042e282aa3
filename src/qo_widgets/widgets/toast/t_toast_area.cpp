#include "qo_widgets/widgets/toast/t_toast_area.h"

#include "qo_widgets/widgets/overlay/t_overlay_layer.h"
#include "qo_widgets/widgets/toast/t_toast_card.h"

#include <QEvent>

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
    card->show();
    relayout();
    TOverlayLayer::of(m_window)->restack();
    card->start();
}

void TToastArea::relayout()
{
    m_toasts.removeIf([](const QPointer<TToastCard> &t) { return t.isNull(); });
    if (m_toasts.isEmpty()) {
        hide();
        return;
    }
    const int windowWidth = m_window->width();
    const int width = m_placement == Placement::topRight ? std::min(desktopWidth, windowWidth)
                                                         : std::min(windowWidth - 16, 480);
    int y = 0;
    for (const auto &toast : std::as_const(m_toasts)) {
        const int h = toast->hasHeightForWidth() ? toast->heightForWidth(width) : toast->sizeHint().height();
        toast->setGeometry(0, y, width, h);
        y += h;
    }
    const int x = m_placement == Placement::topRight ? windowWidth - width : (windowWidth - width) / 2;
    setGeometry(x, 8, width, y);
    show();
    raise();
}
