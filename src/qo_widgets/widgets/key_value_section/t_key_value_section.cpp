#include "qo_widgets/widgets/key_value_section/t_key_value_section.h"

#include "qo_widgets/helpers/wrapped_text.h"

#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/plain_text_label.h"
#include "qo_widgets/helpers/t_theme_watcher.h"
#include "qo_widgets/widgets/key_value_section/t_key_value_grid_layout.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

struct HintKey
{
    QString text;
    QFont font;
    std::array<int, 13> shape;
    bool operator==(const HintKey &) const = default;
};

struct Hint
{
    int oneLine;
    int width;
};

size_t qHash(const HintKey &key, size_t seed = 0)
{
    seed = qHashMulti(seed, key.text, key.font);
    return qHashRange(key.shape.begin(), key.shape.end(), seed);
}

// A wrapping label that prefers its text on one line. A plain word-wrapped label
// prefers a narrow two-line shape, so cells sized from it wrapped texts that fit. It
// also breaks a word wider than its cell, which a word-wrapped label cuts at the edge.
class OneLineHintLabel : public QLabel
{
public:
    using QLabel::QLabel;

    // Selectable by mouse, as Qt::TextSelectableByMouse makes it, once the pointer or the
    // keyboard first reaches it: the text control that selection needs costs more to
    // build than the rest of the label, and most values of a list are never selected.
    void setSelectableOnFirstUse()
    {
        m_selectableLater = true;
        setFocusPolicy(Qt::ClickFocus);
    }
    bool isSelectable() const { return m_selectableLater || textInteractionFlags() != Qt::NoTextInteraction; }

    QSize sizeHint() const override
    {
        const Hint hint = oneLineHint();
        return {hint.width, heightForWidth(hint.oneLine)};
    }
    // No word's width is asked for: a long one breaks inside instead.
    QSize minimumSizeHint() const override
    {
        return {fontMetrics().horizontalAdvance(QLatin1Char('W')) + frameWidth(),
                fontMetrics().height() + frameHeight()};
    }
    int heightForWidth(int width) const override
    {
        return WrappedText::height(text(), font(), alignment(), std::max(1, width - frameWidth()), this)
               + frameHeight();
    }

protected:
    bool event(QEvent *event) override
    {
        if (m_selectableLater) {
            switch (event->type()) {
            case QEvent::Enter:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::FocusIn:
            case QEvent::ContextMenu:
                m_selectableLater = false;
                setTextInteractionFlags(Qt::TextSelectableByMouse);
                break;
            default: break;
            }
        }
        return QLabel::event(event);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::WindowText));
        WrappedText::draw(painter, QRectF(textRect()), text(), alignment());
    }

private:
    // The width of the text on one line and the word-wrapped label's own preferred width,
    // the wider of the two. The label lays its text out three times for it (a text
    // document's for a selectable one), and the cards of a list repeat their keys and many
    // values: kept per thread for everything it depends on.
    Hint oneLineHint() const
    {
        ensurePolished();
        const QMargins m = contentsMargins();
        HintKey key{text(),
                    font(),
                    {int(alignment()), int(wordWrap()), int(textFormat()), int(isSelectable()), margin(), indent(),
                     m.left(), m.top(), m.right(), m.bottom(), minimumWidth(), maximumWidth(), logicalDpiY()}};
        thread_local QHash<HintKey, Hint> cache;
        if (const auto it = cache.constFind(key); it != cache.constEnd())
            return *it;
        if (cache.size() >= 8192)
            cache.clear();
        const int oneLine = fontMetrics().horizontalAdvance(text()) + frameWidth() + 1;
        const Hint hint{oneLine, std::max(oneLine, ownHintWidth())};
        cache.insert(std::move(key), hint);
        return hint;
    }

    // QLabel's preferred width, which a selectable label takes from its text control's
    // document: one not selectable yet is measured by a selectable twin, alike in all else.
    int ownHintWidth() const
    {
        if (!m_selectableLater)
            return QLabel::sizeHint().width();
        // Widgets live on the GUI thread only: one twin, gone with the application.
        static QLabel *twin = nullptr;
        if (!twin) {
            twin = new QLabel;
            twin->setTextFormat(Qt::PlainText);
            twin->setTextInteractionFlags(Qt::TextSelectableByMouse);
            qAddPostRoutine([] {
                delete twin;
                twin = nullptr;
            });
        }
        if (twin->screen() != screen())
            twin->setScreen(screen());
        if (twin->logicalDpiY() != logicalDpiY()) {
            // Not measured alike: this label takes its text control now.
            auto *self = const_cast<OneLineHintLabel *>(this);
            self->m_selectableLater = false;
            self->setTextInteractionFlags(Qt::TextSelectableByMouse);
            return QLabel::sizeHint().width();
        }
        // Emptied first: a text like the last one's would keep the hints measured for it.
        twin->setText(QString());
        twin->setTextFormat(textFormat());
        twin->setText(text());
        twin->setFont(font());
        twin->setWordWrap(wordWrap());
        twin->setAlignment(alignment());
        twin->setMargin(margin());
        twin->setIndent(indent());
        twin->setContentsMargins(contentsMargins());
        twin->setMinimumWidth(minimumWidth());
        twin->setMaximumWidth(maximumWidth());
        return twin->sizeHint().width();
    }

    bool m_selectableLater = false;

    QRect textRect() const { return contentsRect().adjusted(margin(), margin(), -margin(), -margin()); }
    int frameWidth() const
    {
        const QMargins m = contentsMargins();
        return m.left() + m.right() + 2 * margin();
    }
    int frameHeight() const
    {
        const QMargins m = contentsMargins();
        return m.top() + m.bottom() + 2 * margin();
    }
};

// Values come from records. The label takes the width its layout gives it and aligns
// its text itself: placed by the layout at its preferred width, a wrapped label was
// given the height of one line and lost the end of its text.
OneLineHintLabel *text(const QString &value, const QFont &font, const QColor &color, QWidget *parent)
{
    auto *label = new OneLineHintLabel(parent);
    setUpPlainTextLabel(label, value, font, color);
    return label;
}

// Adds a pair's label or value to its cell: a text fills the width, a control keeps
// its own size at the alignment.
void place(QBoxLayout *box, QWidget *widget, int stretch, Qt::Alignment alignment)
{
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        label->setAlignment(alignment);
        box->addWidget(label, stretch);
    } else {
        box->addWidget(widget, stretch, alignment);
    }
}

} // namespace

TKeyValueSection::TKeyValueSection(QList<TKeyValue> items, QWidget *parent, std::optional<TKeyValueTheme> theme,
                                   std::optional<int> expectedWidth)
    : QWidget(parent),
      m_items(std::move(items)),
      m_theme(theme ? *theme : ViewContextX::theme(parent).keyValueTheme),
      m_ownTheme(theme.has_value())
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    build(expectedWidth.value_or(width()) > m_theme.gridBreakpoint);
    // Built before reaching its window, or across a breakpoint: the fonts follow the scale.
    // Without a look of its own it takes the new mode's colours too. The texts stay: the
    // modes differ in colours only.
    new TThemeWatcher(this, [this] {
        if (!m_ownTheme)
            m_theme = ViewContextX::theme(this).keyValueTheme;
        restyle();
    });
}

QWidget *TKeyValueSection::content(const TKeyValue &pair, QWidget *parent, const QFont &font, const QColor &color)
{
    if (pair.widget) {
        pair.widget->setParent(parent);
        // Moved into a form not shown yet, it shows with the form. Shown now, it would lay
        // itself out for a size it never has.
        if (pair.widget->isHidden())
            pair.widget->show();
        return pair.widget;
    }
    OneLineHintLabel *value = text(pair.value.value_or(QString()), font, color, parent);
    value->setSelectableOnFirstUse();
    m_texts.append({value, TextRole::value});
    return value;
}

void TKeyValueSection::restyle()
{
    for (const Text &text : std::as_const(m_texts)) {
        if (!text.label)
            continue;
        const TTextStyle &style = text.role == TextRole::label ? m_theme.labelStyle
                                  : text.role == TextRole::key ? m_theme.keyStyle
                                                               : m_theme.valueStyle;
        text.label->setFont(ViewContextX::font(this, style));
        QPalette palette = text.label->palette();
        palette.setColor(QPalette::WindowText, style.color);
        text.label->setPalette(palette);
    }
    updateGeometry();
}

void TKeyValueSection::build(bool grid)
{
    // Controls handed in by the pairs move to the new form before the old one goes.
    QWidget *old = m_form;
    m_texts.clear();
    m_grid = grid;
    m_form = new QWidget(this);
    const QFont valueFont = ViewContextX::font(this, m_theme.valueStyle);
    const QColor valueColor = m_theme.valueStyle.color;
    if (!grid) {
        auto *column = new QVBoxLayout(m_form);
        const QMarginsF p = m_theme.padding;
        column->setContentsMargins(int(p.left()), int(p.top()), int(p.right()), int(p.bottom()));
        column->setSpacing(int(m_theme.rowGap));
        for (const TKeyValue &pair : std::as_const(m_items)) {
            auto *line = new QHBoxLayout();
            line->setSpacing(0);
            if (!pair.label.trimmed().isEmpty()) {
                QLabel *label = text(pair.label, ViewContextX::font(this, m_theme.labelStyle),
                                     m_theme.labelStyle.color, m_form);
                label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
                m_texts.append({label, TextRole::label});
                line->addWidget(label, m_theme.labelFlex, Qt::AlignTop);
                line->addSpacing(int(m_theme.gap));
            }
            auto *holder = new QWidget(m_form);
            holder->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            auto *place = new QHBoxLayout(holder);
            place->setContentsMargins(0, 0, 0, 0);
            QWidget *value = content(pair, holder, valueFont, valueColor);
            ::place(place, value, 1, pair.alignment.value_or(Qt::AlignRight | Qt::AlignVCenter));
            line->addWidget(holder, m_theme.valueFlex);
            column->addLayout(line);
        }
    } else {
        auto *cells = new TKeyValueGridLayout(m_theme, m_items, m_form);
        for (const TKeyValue &pair : std::as_const(m_items)) {
            auto *cell = new QWidget(m_form);
            auto *box = new QVBoxLayout(cell);
            const QMarginsF p = m_theme.cellPadding;
            box->setContentsMargins(int(p.left()), int(p.top()), int(p.right()), int(p.bottom()));
            box->setSpacing(int(m_theme.labelGap));
            const Qt::Alignment alignment = pair.alignment.value_or(m_theme.alignment);
            const Qt::Alignment vertical = alignment & Qt::AlignVertical_Mask;
            if (vertical & Qt::AlignVCenter || !vertical)
                box->addStretch(1);
            if (!pair.label.trimmed().isEmpty()) {
                QLabel *key = text(pair.label, ViewContextX::font(this, m_theme.keyStyle), m_theme.keyStyle.color,
                                   cell);
                m_texts.append({key, TextRole::key});
                ::place(box, key, 0, alignment & Qt::AlignHorizontal_Mask);
            }
            ::place(box, content(pair, cell, valueFont, valueColor), 0, alignment & Qt::AlignHorizontal_Mask);
            if (vertical & (Qt::AlignVCenter | Qt::AlignTop) || !vertical)
                box->addStretch(1);
            cells->addWidget(cell);
        }
    }
    layout()->addWidget(m_form);
    // Built before the section shows (a card being made), the form shows with it: shown
    // now, it would first lay every pair out at a new widget's size, wrapping each text.
    if (isVisible())
        m_form->show();
    if (old) {
        old->hide();
        old->deleteLater();
        // Built in a resize across the breakpoint, also one delivered as the section is
        // shown: the new form takes the section's room now, not on the layout's request a
        // turn later, when its pairs would move under the pointer.
        layout()->activate();
    }
    updateGeometry();
}

int TKeyValueSection::heightForWidth(int width) const
{
    return m_form->layout()->heightForWidth(width);
}

QSize TKeyValueSection::sizeHint() const
{
    return m_form->sizeHint();
}

void TKeyValueSection::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool grid = event->size().width() > m_theme.gridBreakpoint;
    if (grid != m_grid)
        build(grid);
}
