/*
 * Draws one tab and turns a left click or an activating key into its onTap callback. State comes
 * in through update(), which stores it and calls restyle(); the theme watcher calls restyle() too.
 * The label is a child placed by hand, so sizeHint and resizeEvent must agree on the space around
 * it.
 */
#include "qo_widgets/widgets/tabs/tab_renderer.h"

#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/t_tap_keys.h"
#include "qo_widgets/helpers/t_theme_watcher.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

TabRenderer::TabRenderer(QWidget *parent) : QWidget(parent), m_label(new QLabel(this))
{
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignCenter);
    // Lets presses and releases over the label reach the tab itself.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    setCursor(Qt::PointingHandCursor);
    TTapKeys::makeReachable(this);
    // The label's ink and size are set, not inherited: a theme switch sets them again.
    new TThemeWatcher(this, [this] { restyle(); });
}

TabRenderer *TabRenderer::buildDefaultTab(bool isSelected, std::function<void()> onTap, const TTab &tab,
                                          QWidget *parent)
{
    auto *renderer = new TabRenderer(parent);
    renderer->update(tab, isSelected, std::move(onTap));
    return renderer;
}

// The selection is stored before restyle(), which picks the font weight and the ink from it.
void TabRenderer::update(const TTab &tab, bool isSelected, std::function<void()> onTap)
{
    m_tab = tab;
    m_selected = isSelected;
    m_onTap = std::move(onTap);
    m_label->setText(tab.label);
    setObjectName(QStringLiteral("tab_%1").arg(tab.value));
    restyle();
}

void TabRenderer::restyle()
{
    const TColorScheme &scheme = ViewContextX::colorScheme(this);
    m_label->setFont(ViewContextX::font(this, 13, m_selected ? QFont::Normal : QFont::Light));
    QPalette palette = m_label->palette();
    // onPrimary stands in when the scheme leaves onPrimaryContainer invalid.
    const QColor selectedInk = scheme.onPrimaryContainer.isValid() ? scheme.onPrimaryContainer : scheme.onPrimary;
    palette.setColor(QPalette::WindowText, m_selected ? selectedInk : scheme.onSurface);
    m_label->setPalette(palette);
    // The weight changes with the selection and with it the label's width, so the layout has to
    // ask for the hint again.
    updateGeometry();
    // Qualified because the update() of this class hides the repainting one.
    QWidget::update();
}

QSize TabRenderer::sizeHint() const
{
    const QSize label = m_label->sizeHint();
    // 8 on either side, 6 above and below, and 1 for the bottom line: a 40 x 16 label gives 56 x
    // 29.
    return QSize(label.width() + 16, label.height() + 12 + 1);
}

void TabRenderer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_label->setGeometry(rect().adjusted(8, 6, -8, -7));
}

void TabRenderer::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const TColorScheme &scheme = ViewContextX::colorScheme(this);
    if (m_selected)
        p.fillRect(QRect(0, height() - 1, width(), 1), scheme.primary.color());
    if (hasFocus())
        TTapKeys::paintFocusRing(p, QRectF(rect()), scheme.onSurface, 4);
}

void TabRenderer::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the tab does nothing, so a press can be called off by dragging away.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}

void TabRenderer::keyPressEvent(QKeyEvent *event)
{
    // Without a callback the key goes on to the base class like any other.
    if (TTapKeys::activates(event) && m_onTap) {
        event->accept();
        m_onTap();
        return;
    }
    QWidget::keyPressEvent(event);
}
