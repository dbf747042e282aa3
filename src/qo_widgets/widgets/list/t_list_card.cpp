/*
 * Draws a list row as a word-wrapped title label with an optional selection mark painted beside
 * it. Layout, painting and height calculation all go through contentRect, so the title and the
 * mark agree on indent and padding. Colours and font follow the selection state and are taken
 * again when the theme watcher calls back.
 */
#include "qo_widgets/widgets/list/t_list_card.h"

#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/t_theme_watcher.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {
constexpr int indicatorSize = 18;
constexpr int indicatorGap = 10;
} // namespace

TListCard::TListCard(Config config, QWidget *parent)
    : QWidget(parent),
      m_config(std::move(config)),
      m_theme(m_config.theme ? *m_config.theme : ViewContextX::theme(parent).listCardTheme),
      m_title(new QLabel(this))
{
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    m_title->setText(m_config.title);
    // Mouse events over the title go to the card, whose own handlers deal with the tap.
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    applyLook();
    new TThemeWatcher(this, [this] {
        // A theme given in the config stays fixed; only an inherited one is read again.
        if (!m_config.theme)
            m_theme = ViewContextX::theme(this).listCardTheme;
        applyLook();
        update();
    });
}

void TListCard::applyLook()
{
    const TColorScheme &scheme = ViewContextX::colorScheme(this);
    m_title->setFont(ViewContextX::font(this, 14, m_config.isSelected ? QFont::Medium : QFont::Normal));
    QPalette palette = m_title->palette();
    palette.setColor(QPalette::WindowText, m_config.isSelected ? scheme.primary.color() : scheme.onSurface);
    m_title->setPalette(palette);
}

void TListCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_title->setGeometry(contentRect(rect()));
}

// Room taken by the mark and its gap: 18 + 10 = 28, or 0 without a mark. A single-select title
// therefore starts 28 further right once selected, while a multi-select title stays put because
// its box is present either way.
int TListCard::indicatorWidth() const
{
    if (!theme().showSelectionIndicator || indicator().isEmpty())
        return 0;
    return indicatorSize + indicatorGap;
}

// The returned names are matched literally in paintEvent, so both places must change together.
// Empty means no mark.
QString TListCard::indicator() const
{
    if (!theme().showSelectionIndicator)
        return {};
    if (m_config.isMultiSelect)
        return m_config.isSelected ? QStringLiteral("ticked box") : QStringLiteral("box");
    return m_config.isSelected ? QStringLiteral("check") : QString();
}

// The left edge adds up padding, indent per level and mark: with padding 12, indent 16, level 2
// and a mark it is 12 + 32 + 28 = 72.
QRect TListCard::contentRect(const QRect &outer) const
{
    const QMarginsF p = theme().padding;
    const int left = int(p.left() + theme().levelIndent * m_config.level);
    return outer.adjusted(left + indicatorWidth(), int(p.top()), -int(p.right()), -int(p.bottom()));
}

QSize TListCard::sizeHint() const
{
    const QMarginsF p = theme().padding;
    const QSize title = m_title->sizeHint();
    return QSize(int(p.left() + p.right()) + indicatorWidth() + title.width(),
                 std::max(40, int(p.top() + p.bottom()) + title.height()));
}

QSize TListCard::minimumSizeHint() const
{
    return QSize(0, 40);
}

int TListCard::heightForWidth(int width) const
{
    // Only the width of this rectangle is used; the height of 1000 has no effect on the result.
    const QRect content = contentRect(QRect(0, 0, width, 1000));
    const QMarginsF p = theme().padding;
    // Deep indents can use up a narrow width, so the label is asked for at least 1 pixel.
    return std::max(40, int(p.top() + p.bottom()) + m_title->heightForWidth(std::max(1, content.width())));
}

void TListCard::paintEvent(QPaintEvent *)
{
    const TListCardTheme t = theme();
    const TColorScheme &scheme = ViewContextX::colorScheme(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor background = m_config.isSelected ? t.selectedBackground : t.background;
    // Selection wins over hover, and an invalid hover colour leaves the normal background.
    if (m_hovered && !m_config.isSelected && t.hoverBackground.isValid())
        background = t.hoverBackground;
    p.fillRect(rect(), background);

    const QRect content = contentRect(rect());
    const QString mark = indicator();
    if (mark.isEmpty())
        return;
    const QColor color = m_config.isSelected ? scheme.primary.color() : scheme.onSurfaceVariant;
    // The content starts after the mark, so stepping back by indicatorWidth finds the mark's left
    // edge. In a card 40 high its top is (40 - 18) / 2 = 11.
    const QRectF box(content.left() - indicatorWidth(), (height() - indicatorSize) / 2.0, indicatorSize,
                     indicatorSize);
    QPen pen(color, 2);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    // The points are offsets within the 18-pixel box and must be adapted if indicatorSize changes.
    const QPolygonF tick{box.topLeft() + QPointF(4, 9.5), box.topLeft() + QPointF(7.5, 13),
                         box.topLeft() + QPointF(14, 5.5)};
    if (mark == QStringLiteral("check")) {
        p.drawPolyline(tick);
        return;
    }
    const QRectF frame = box.adjusted(2, 2, -2, -2);
    if (mark == QStringLiteral("ticked box")) {
        // The brush fills the frame with the mark colour, so the tick is drawn afterwards in
        // onPrimary to stand out on it.
        p.setBrush(color);
        p.drawRoundedRect(frame, 2, 2);
        p.setPen(QPen(scheme.onPrimary, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(tick);
    } else {
        p.drawRoundedRect(frame, 2, 2);
    }
}

void TListCard::mousePressEvent(QMouseEvent *event)
{
    // The tap is the row's: the press must not go on to whatever holds the list (a
    // popup's barrier closes on it).
    if (event->button() == Qt::LeftButton && m_config.onTap)
        event->accept();
    else
        QWidget::mousePressEvent(event);
}

void TListCard::mouseReleaseEvent(QMouseEvent *event)
{
    // A press dragged off the card and released outside it does not count as a tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_config.onTap)
        m_config.onTap();
}

void TListCard::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QWidget::enterEvent(event);
}

void TListCard::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QWidget::leaveEvent(event);
}
