#include "features/users/presentation/widgets/claim_switch_card.h"

#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/widgets/switch/t_switch.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QTextLayout>
#include <QTimer>

namespace {
constexpr double padding = 16;
constexpr double gap = 8;
// Above the switch the text has the card's width and two lines of a smaller size.
constexpr double stackedPadding = 10;
constexpr double stackedTop = 6;
} // namespace

ClaimSwitchCard::ClaimSwitchCard(QString text, bool on, std::function<void(bool)> onRequest, QWidget *parent)
    : TCard({.margin = QMarginsF(), .padding = QMarginsF(padding, 8, padding, 8)}, nullptr, parent),
      m_text(std::move(text)),
      m_on(on),
      m_onRequest(std::move(onRequest))
{
    setAccessibleName(m_text);
    auto *row = new QWidget(this);
    auto *box = new QHBoxLayout(row);
    m_box = box;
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

QFont ClaimSwitchCard::textFont() const
{
    return ViewContextX::font(this, m_stacked ? 12 : 14, QFont::Medium);
}

QRectF ClaimSwitchCard::textArea() const
{
    const QRectF surface = surfaceRect();
    const QRect handle = m_switch->geometry().translated(m_switch->parentWidget()->mapTo(this, QPoint(0, 0)));
    if (m_stacked)
        return {surface.left() + stackedPadding, surface.top() + stackedTop, surface.width() - 2 * stackedPadding,
                std::max(0.0, handle.top() - 2 - surface.top() - stackedTop)};
    const double right = handle.left() - gap;
    return {surface.left() + padding, surface.top(), std::max(0.0, right - surface.left() - padding),
            surface.height()};
}

QStringList ClaimSwitchCard::shownLines() const
{
    const QFont font = textFont();
    const QFontMetricsF metrics(font);
    const QRectF area = textArea();
    if (!m_stacked)
        return {metrics.elidedText(m_text, Qt::ElideRight, area.width())};
    // Broken between words where it can, inside a word where one is wider than the line;
    // the last line that fits takes the rest, cut with an ellipsis.
    const int room = std::max(1, int(area.height() / metrics.lineSpacing()));
    QTextLayout layout(m_text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(area.width());
        if (lines.size() == room - 1) {
            lines << metrics.elidedText(m_text.mid(line.textStart()), Qt::ElideRight, area.width());
            break;
        }
        lines << m_text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

// Beside the switch while the text fits there, else above it with the switch at the
// card's foot.
void ClaimSwitchCard::placeSwitch()
{
    const QRectF surface = surfaceRect();
    const double besideWidth = surface.width() - 2 * padding - gap - m_switch->sizeHint().width();
    const QFont beside = ViewContextX::font(this, 14, QFont::Medium);
    const bool stacked = QFontMetricsF(beside).horizontalAdvance(m_text) > besideWidth;
    if (stacked == m_stacked)
        return;
    m_stacked = stacked;
    m_box->setAlignment(m_switch, stacked ? Qt::AlignBottom : Qt::AlignVCenter);
    update();
}

void ClaimSwitchCard::resizeEvent(QResizeEvent *event)
{
    TCard::resizeEvent(event);
    placeSwitch();
}

void ClaimSwitchCard::paintEvent(QPaintEvent *event)
{
    TCard::paintEvent(event);
    QPainter painter(this);
    painter.setFont(textFont());
    painter.setPen(ViewContextX::colorScheme(this).onSurface);
    const QRectF area = textArea();
    const QStringList lines = shownLines();
    if (!m_stacked) {
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, lines.value(0));
        return;
    }
    const double step = QFontMetricsF(textFont()).lineSpacing();
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(QRectF(area.left(), area.top() + i * step, area.width(), step),
                         Qt::AlignLeft | Qt::AlignVCenter, lines.at(i));
}
