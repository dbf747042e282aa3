#include "qo_widgets/widgets/text_field/t_input_decorator.h"

#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/widgets/icon/t_icon.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

TInputDecorator::TInputDecorator(QLineEdit *editor, QWidget *prefixIcon, QWidget *suffix, QWidget *parent)
    : QWidget(parent), m_editor(editor), m_suffix(suffix)
{
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    m_prefixArea = new QWidget(this);
    auto *prefixLayout = new QHBoxLayout(m_prefixArea);
    prefixLayout->setContentsMargins(0, 0, 0, 0);
    if (prefixIcon) {
        prefixIcon->setParent(m_prefixArea);
        prefixLayout->addWidget(prefixIcon, 0, Qt::AlignCenter);
    }
    m_suffixArea = new QWidget(this);
    m_suffixLayout = new QHBoxLayout(m_suffixArea);
    m_suffixLayout->setContentsMargins(0, 0, 0, 0);
    m_suffixLayout->setSpacing(0);
    m_clear = TIcon::close({}, 17, QMarginsF(6, 6, 2, 6), m_suffixArea);
    m_clear->hide();
    m_suffixLayout->addWidget(m_clear);
    if (suffix) {
        suffix->setParent(m_suffixArea);
        m_suffixLayout->addWidget(suffix);
    }
    // The icons take the text line's height: the clear icon that comes with a value, or a
    // taller leading icon, would otherwise make the box taller than its neighbours.
    m_prefixArea->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    m_suffixArea->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    editor->setParent(this);
    // The insets (the floating label's room above) belong to the text alone; the icons on
    // either side take the box's full height and so stand in its middle.
    layout->setContentsMargins(0, 0, 0, 0);
    m_editorColumn = new QVBoxLayout;
    m_editorColumn->setSpacing(0);
    m_editorColumn->addWidget(editor);
    layout->addWidget(m_prefixArea);
    layout->addLayout(m_editorColumn, 1);
    layout->addWidget(m_suffixArea);
    editor->installEventFilter(this);
    connect(editor, &QLineEdit::textChanged, this, [this] { placeLabel(); });
    setFocusProxy(editor);
    setAttribute(Qt::WA_Hover);
}

void TInputDecorator::setDecoration(const TInputDecoration &d)
{
    m_decoration = d;
    const QMarginsF p = d.contentPadding;
    m_prefixArea->setMinimumWidth(int(std::ceil(d.prefixMinWidth)));
    m_prefixArea->setContentsMargins(d.hasPrefix ? int(p.left()) : 0, 0, 0, 0);
    if (!d.hasPrefix)
        m_prefixArea->setFixedWidth(int(std::max(d.prefixMinWidth, p.left())));
    m_suffixArea->setMinimumWidth(int(std::ceil(d.suffixMinWidth)));
    m_suffixArea->setContentsMargins(0, 0, int(p.right()), 0);
    setMinimumHeight(int(d.fieldHeight));

    TIcon::Config clear = m_clear->config();
    clear.size = d.clearIconSize;
    clear.padding = d.clearIconPadding;
    m_clear->setConfig(clear);
    setClear(d.onClear);

    if (bool(d.postWidget) != m_hasPostBuilder) {
        delete m_post;
        m_post = d.postWidget ? d.postWidget(m_suffixArea) : nullptr;
        if (m_post)
            m_suffixLayout->addWidget(m_post);
        m_hasPostBuilder = bool(d.postWidget);
    }

    // A label for the same texts takes the new look in place (focus, a theme switch).
    if (!(m_label && d.label && d.restyleLabel && d.restyleLabel(m_label))) {
        delete m_label;
        if (d.label) {
            m_label = d.label(this);
            m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
            m_label->show();
        }
    }
    // The top inset is the floating label's room; without such a label (label above the
    // field, or none) it would leave an empty band over the text and the hint. The room
    // grows with the label's text, which a narrow window draws larger.
    m_top = d.label ? int(std::lround(p.top() * ViewContextX::textScale(this))) : int(p.bottom());
    m_editorColumn->setContentsMargins(0, m_top, 0, int(p.bottom()));
    placeLabel();
    update();
}

void TInputDecorator::setClear(std::function<void()> onClear)
{
    m_decoration.onClear = onClear;
    TIcon::Config clear = m_clear->config();
    const bool shown = bool(onClear);
    clear.onTap = std::move(onClear);
    m_clear->setConfig(clear);
    if (m_clear->isVisibleTo(this) != shown)
        m_clear->setVisible(shown);
}

bool TInputDecorator::isLabelFloated() const
{
    return m_editor->hasFocus() || !m_editor->text().isEmpty();
}

void TInputDecorator::placeLabel()
{
    updateHint();
    if (!m_label)
        return;
    const QSize hint = m_label->sizeHint();
    const int x = m_editor->geometry().left();
    const int width = std::max(0, m_editor->geometry().width());
    int y;
    if (isLabelFloated())
        y = std::max(floatedLabelTop, m_top - hint.height() - 1);
    else
        y = (height() - hint.height()) / 2;
    m_label->setGeometry(x, y, std::min(width, std::max(hint.width(), width)), hint.height());
}

void TInputDecorator::updateHint()
{
    // A resting floating label stands where the hint would be.
    const bool showHint = !m_label || isLabelFloated();
    const QString hint = showHint && m_decoration.hintText ? *m_decoration.hintText : QString();
    if (m_editor->placeholderText() != hint)
        m_editor->setPlaceholderText(hint);
}

void TInputDecorator::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeLabel();
}

bool TInputDecorator::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor
        && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut
            || event->type() == QEvent::Resize || event->type() == QEvent::Move))
        placeLabel();
    return QWidget::eventFilter(watched, event);
}

void TInputDecorator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const TInputBorder &b = m_decoration.border;
    const double half = b.drawsSide() ? b.width / 2 : 0;
    const QRectF box = QRectF(rect()).adjusted(half, half, -half, -half);
    if (m_decoration.filled && m_decoration.fillColor.isValid()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_decoration.fillColor);
        painter.drawRoundedRect(QRectF(rect()), b.radius, b.radius);
    }
    if (!b.drawsSide())
        return;
    QPen pen(b.color, b.width);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    if (b.type == TInputDecorationType::underline)
        painter.drawLine(QPointF(0, height() - half), QPointF(width(), height() - half));
    else
        painter.drawRoundedRect(box, b.radius, b.radius);
}
