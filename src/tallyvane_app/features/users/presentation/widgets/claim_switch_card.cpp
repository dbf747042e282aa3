#include "features/users/presentation/widgets/claim_switch_card.h"

#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/widgets/switch/t_switch.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace {
constexpr double padding = 16;
}

ClaimSwitchCard::ClaimSwitchCard(QString text, bool on, std::function<void(bool)> onRequest, QWidget *parent)
    : TCard({.margin = QMarginsF(), .padding = QMarginsF(padding, 8, padding, 8)}, nullptr, parent),
      m_text(std::move(text)),
      m_on(on),
      m_onRequest(std::move(onRequest))
{
    setAccessibleName(m_text);
    auto *row = new QWidget(this);
    auto *box = new QHBoxLayout(row);
    box->setContentsMargins(0, 0, 0, 0);
    box->addStretch(1);
    TSwitch::Config config;
    config.size = TInputSize::md;
    config.value = m_on;
    config.label = m_text;
    QPointer<ClaimSwitchCard> self(this);
    config.onValueChanged = [self](const std::optional<bool> &requested) {
        if (!self)
            return;
        const bool wanted = requested.value_or(false);
        // Back to the given value at once; whoever is told decides whether it moves.
        // Both run after the tap: a switch is not reconfigured inside its own callback,
        // and the request may replace this card.
        QTimer::singleShot(0, self.data(), [self, wanted] {
            if (!self)
                return;
            self->setOn(self->m_on);
            if (self->m_onRequest)
                self->m_onRequest(wanted);
        });
    };
    m_switch = new TSwitch(config, row);
    box->addWidget(m_switch, 0, Qt::AlignVCenter);
    setChild(row);
}

void ClaimSwitchCard::setOn(bool on)
{
    m_on = on;
    TSwitch::Config config = m_switch->config();
    config.value = on;
    m_switch->setConfig(config);
}

void ClaimSwitchCard::paintEvent(QPaintEvent *event)
{
    TCard::paintEvent(event);
    QPainter painter(this);
    const QFont font = ViewContextX::font(this, 14, QFont::Medium);
    painter.setFont(font);
    painter.setPen(ViewContextX::colorScheme(this).onSurface);
    const QRectF surface = surfaceRect();
    const double right = m_switch->mapTo(this, QPoint(0, 0)).x() - 8;
    const QRectF area(surface.left() + padding, surface.top(), std::max(0.0, right - surface.left() - padding),
                      surface.height());
    const QString shown = QFontMetrics(font).elidedText(m_text, Qt::ElideRight, int(area.width()));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, shown);
}
