/*
 * Paints a row of icon slots without child widgets and shows the selected slot as a pill with its
 * label. A new selection starts an animation that runs the handover from 0 to 1, and slot widths
 * and pill opacity follow it. Painting and mouse handling both compute the slots afresh from the
 * same geometry, so a click matches what is drawn even during the animation. Mouse and keyboard
 * end in the same tap, which just reports the index; the highlighted slot changes when a new
 * config arrives.
 */
#include "qo_widgets/widgets/bottom_bar/t_bottom_bar.h"

#include "qo_widgets/base/t_motion.h"
#include "qo_widgets/configs/theme/t_fonts.h"
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/t_guarded_call.h"
#include "qo_widgets/helpers/t_shadow_painter.h"
#include "qo_widgets/helpers/t_tap_keys.h"
#include "qo_widgets/helpers/t_theme_watcher.h"
#include "qo_widgets/widgets/icon/t_icons.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {
constexpr double iconSize = 24;
constexpr double labelGap = 6;
} // namespace

TBottomBar::TBottomBar(const Config &config, QWidget *parent) : QWidget(parent), m_config(config)
{
    setObjectName(QStringLiteral("bottomBar"));
    TTapKeys::makeReachable(this);
    // A repaint is enough on a theme change, because colours and fonts are looked up while
    // painting.
    new TThemeWatcher(this, [this] { update(); });
    m_selection = new QVariantAnimation(this);
    m_selection->setDuration(TMotion::durationMs(selectionMs));
    m_selection->setStartValue(0.0);
    m_selection->setEndValue(1.0);
    connect(m_selection, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_handover = value.toDouble();
        update();
    });
}

void TBottomBar::setConfig(const Config &config)
{
    // The old index has to be saved before the config is replaced, as the outgoing pill shrinks
    // from it.
    const int previous = m_config.selectedIndex;
    m_config = config;
    // Other config changes leave a running animation alone and only repaint.
    if (config.selectedIndex != previous) {
        m_previousIndex = previous;
        // Starting from zero leaves the old slot at full strength and the new one at none until
        // the first tick.
        m_handover = 0;
        m_selection->stop();
        m_selection->start();
    }
    update();
}

// Gives a slot's share of the selection. At a handover of 0.25 the new slot has 0.25 and the old
// one 0.75. The two tests add up rather than exclude each other, so a slot that is both gets 1.
double TBottomBar::selectionAmount(int index) const
{
    double amount = 0;
    if (index == m_config.selectedIndex)
        amount += m_handover;
    if (index == m_previousIndex && m_handover < 1)
        amount += 1 - m_handover;
    return amount;
}

QString TBottomBar::shownLabel(int index) const
{
    // Only the selected slot has a label, so the outgoing one loses its text at once while its
    // pill still shrinks.
    if (index != m_config.selectedIndex || index < 0 || index >= m_config.items.size())
        return {};
    const QString &label = m_config.items.at(index).label;
    const QFontMetricsF metrics(ViewContextX::font(this, 11, QFont::Normal));
    // While the pill grows the label keeps its final cut; the pill uncovers it.
    double width = std::ceil(metrics.horizontalAdvance(label));
    if (m_handover >= 1) {
        // Once the pill is settled, the label may take what its slot really got, less icon and
        // gap, and is elided if that is too little.
        const QRectF inner = slotRects().at(index).marginsRemoved(m_config.itemInsets);
        width = inner.width() - iconSize - labelGap;
    }
    return metrics.elidedText(label, Qt::ElideRight, width);
}

// Returns the width a slot asks for, before the bar's limits apply. With side insets of 10, a
// label of 40 and an amount of 0.5, that is 10 + 24 + 10 plus half of 46, so 67.
double TBottomBar::slotWidth(int index) const
{
    double width = m_config.itemInsets.left() + iconSize + m_config.itemInsets.right();
    const double amount = selectionAmount(index);
    if (amount > 0 && index >= 0 && index < m_config.items.size()) {
        const QFontMetricsF metrics(ViewContextX::font(this, 11, QFont::Normal));
        const QString &label = m_config.items.at(index).label;
        width += amount * (labelGap + std::ceil(metrics.horizontalAdvance(label)));
    }
    return width;
}

QList<QRectF> TBottomBar::slotRects() const
{
    QList<QRectF> out;
    const int count = int(m_config.items.size());
    if (count == 0)
        return out;
    const QRectF row = QRectF(rect()).marginsRemoved(m_config.insets);
    // The icon-only slots need little: the room they leave goes to the selected one, so
    // its label is cut only when the bar really lacks the space. Narrowest first, each
    // slot takes its width or an equal share of what is left, whichever is less.
    QList<double> widths(count);
    QList<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) { return slotWidth(a) < slotWidth(b); });
    double left = std::max(0.0, row.width());
    double total = 0;
    // With 200 to share and slots asking for 44, 44 and 150, the equal shares are about 66.7, then
    // 78, so both small slots get their 44. The last one gets the remaining 112, and its label is
    // cut.
    for (int k = 0; k < count; ++k) {
        const int i = order.at(k);
        widths[i] = std::min(slotWidth(i), left / (count - k));
        left -= widths.at(i);
        total += widths.at(i);
    }
    // Equal space around every slot.
    const double space = std::max(0.0, (row.width() - total) / count);
    const double height = m_config.itemInsets.top() + iconSize + m_config.itemInsets.bottom();
    // Half a gap goes before the first slot and half after the last. If 60 is left over among
    // three slots, each gap is 20 and the row starts 10 in.
    double x = row.left() + space / 2;
    for (int i = 0; i < count; ++i) {
        out.append(QRectF(x, row.center().y() - height / 2, widths.at(i), height));
        x += widths.at(i) + space;
    }
    return out;
}

QSize TBottomBar::sizeHint() const
{
    const double height = m_config.insets.top() + m_config.itemInsets.top() + iconSize
                          + m_config.itemInsets.bottom() + m_config.insets.bottom();
    // The height is the real requirement; the width is a plain preference, since the slots adapt
    // to whatever width the bar gets.
    return {360, int(std::ceil(height))};
}

void TBottomBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const TColorScheme &scheme = ViewContextX::colorScheme(this);
    // The shadow falls upwards, onto the page.
    QLinearGradient shade(0, 0, 0, 10);
    shade.setColorAt(0, QColor(0, 0, 0, 0));
    shade.setColorAt(1, QColor(0, 0, 0, 26));
    // The surface is painted over the gradient from y 2 down, which leaves the top two pixels of
    // shade uncovered.
    painter.fillRect(QRectF(0, 0, width(), 10), shade);
    painter.fillRect(QRectF(0, 2, width(), height() - 2), scheme.surface);

    const TWidgetTheme &tonal = ViewContextX::getWidgetTheme(this, m_config.variant, scheme.primary);
    const QList<QRectF> rects = slotRects();
    for (int i = 0; i < rects.size(); ++i) {
        const QRectF box = rects.at(i);
        const bool selected = i == m_config.selectedIndex;
        const QColor content = selected ? tonal.foreground : scheme.onSurfaceVariant;
        const double amount = selectionAmount(i);
        QPainterPath pill;
        pill.addRoundedRect(box, m_config.borderRadius, m_config.borderRadius);
        // The pill's outline is built even for unselected slots because it also serves as the clip
        // below; only the fill and border depend on the amount.
        if (amount > 0) {
            // The pill fades in from (and out to) transparent.
            QColor fill = tonal.background;
            fill.setAlphaF(fill.alphaF() * float(amount));
            painter.fillPath(pill, fill);
            if (tonal.border) {
                QColor border = *tonal.border;
                border.setAlphaF(border.alphaF() * float(amount));
                painter.setPen(QPen(border, 1));
                painter.drawPath(pill);
            }
        }
        painter.save();
        painter.setClipPath(pill); // a growing pill uncovers its label
        const QRectF inner = box.marginsRemoved(m_config.itemInsets);
        painter.setPen(content);
        painter.setFont(TFonts::iconFont(iconSize));
        // The icon is anchored to the slot's left inset, so a widening pill grows to its right,
        // where the label appears.
        const QRectF icon(inner.left(), inner.center().y() - iconSize / 2, iconSize, iconSize);
        painter.drawText(icon, Qt::AlignCenter, TIcons::glyph(m_config.items.at(i).icon));
        const QString label = shownLabel(i);
        if (!label.isEmpty()) {
            const QFont font = ViewContextX::font(this, 11, QFont::Normal);
            painter.setFont(font);
            const QRectF text(icon.right() + labelGap, inner.top(),
                              QFontMetricsF(font).horizontalAdvance(label) + 1, inner.height());
            painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, label);
        }
        painter.restore();
        // The ring is drawn after the restore, as the pill's clip would otherwise cut it.
        if (hasFocus() && i == m_keySlot)
            TTapKeys::paintFocusRing(painter, box, content, m_config.borderRadius);
    }
}

// The release position alone picks the slot; the gaps between slots and the bar's edges do
// nothing.
void TBottomBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QList<QRectF> rects = slotRects();
    for (int i = 0; i < rects.size(); ++i) {
        if (rects.at(i).contains(event->position())) {
            tap(i);
            return;
        }
    }
}

void TBottomBar::tap(int index)
{
    if (!m_config.onTap)
        return;
    const auto tap = m_config.onTap; // the callback may reconfigure the bar
    tGuardedCall(QStringLiteral("the tap on slot %1").arg(index), [&] { tap(index); });
}

void TBottomBar::focusInEvent(QFocusEvent *event)
{
    // The keyboard arrives on the page shown, or on the first slot.
    const qsizetype count = m_config.items.size();
    // An index outside the items falls back to 0, also for an empty bar, where the key handler
    // checks the count before using it.
    m_keySlot = m_config.selectedIndex >= 0 && m_config.selectedIndex < count ? m_config.selectedIndex : 0;
    QWidget::focusInEvent(event);
}

void TBottomBar::keyPressEvent(QKeyEvent *event)
{
    const int count = int(m_config.items.size());
    if (count > 0 && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        // Arrows move only the focus ring and stop at the ends: Left on slot 0 stays there. No tap
        // is sent until an activating key is pressed.
        m_keySlot = std::clamp(m_keySlot + (event->key() == Qt::Key_Right ? 1 : -1), 0, count - 1);
        update();
        return;
    }
    if (count > 0 && TTapKeys::activates(event)) {
        // The slot is clamped again because a new config may have fewer items: a ring on slot 4
        // taps slot 2 once three remain.
        tap(std::clamp(m_keySlot, 0, count - 1));
        return;
    }
    // Keys not used here go to the base class, which lets them travel on to the parent.
    QWidget::keyPressEvent(event);
}
