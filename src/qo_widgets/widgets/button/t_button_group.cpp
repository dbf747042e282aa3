/*
 * Shows a list of items as joined buttons, or in cycle mode as one button that steps through them,
 * and keeps the current index. buttonConfig turns an item into a full TButton configuration; where
 * the index can move, its press handler moves it first and then calls the item's own handler.
 * rebuildButtons makes new buttons and a new layout when the items, type or mode change. Other
 * changes, including the index moved by a press, go through refreshButtons, which reconfigures the
 * existing buttons so that they keep focus and running animations.
 */
#include "qo_widgets/widgets/button/t_button_group.h"

#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/t_theme_watcher.h"
#include "qo_widgets/widgets/button/t_wrap_layout.h"

#include <QPainter>
#include <QPointer>

#include <cmath>

namespace {
// A hairline between neighbours of text-like groups.
class Separator : public QWidget
{
public:
    Separator(QColor color, double width, QWidget *parent) : QWidget(parent), m_color(color), m_width(width)
    {
        setFixedSize(1, 24);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(m_color, m_width));
        p.drawLine(QPointF(0.5, 0), QPointF(0.5, height()));
    }

private:
    QColor m_color;
    double m_width;
};

bool textLike(TButtonGroupType t)
{
    return t == TButtonGroupType::text || t == TButtonGroupType::softText || t == TButtonGroupType::filledText
           || t == TButtonGroupType::boxed;
}
} // namespace

TButtonType TButtonGroupTypeX::buttonType(TButtonGroupType type)
{
    switch (type) {
    case TButtonGroupType::solid: return TButtonType::solid;
    case TButtonGroupType::tonal: return TButtonType::tonal;
    case TButtonGroupType::outline: return TButtonType::outline;
    case TButtonGroupType::softOutline: return TButtonType::softOutline;
    case TButtonGroupType::filledOutline: return TButtonType::filledOutline;
    case TButtonGroupType::softText: return TButtonType::softText;
    // The box itself is drawn by the group in paintEvent; its buttons look like those of
    // filledText.
    case TButtonGroupType::filledText:
    case TButtonGroupType::boxed: return TButtonType::filledText;
    case TButtonGroupType::text: return TButtonType::text;
    case TButtonGroupType::icon: return TButtonType::icon;
    }
    return TButtonType::icon;
}

TButtonGroupTheme TButtonGroupTheme::fromBaseTheme(const std::optional<TSwatch> &color, const TColorScheme &scheme,
                                                   TButtonGroupType type)
{
    TButtonGroupTheme t;
    t.type = type;
    t.color = color;
    t.boxed = type == TButtonGroupType::boxed;
    const QColor outline = scheme.outline.isValid() ? scheme.outline : scheme.onBackground;
    t.boxBorderColor = outline;
    t.separatorColor = outline;
    return t;
}

// No selection is written as an empty selectedIndex and gives -1; a given -1 is clamped to 0. With
// 3 items, 7 becomes 2. In cycle mode the result is at least 0, as one item is shown. The count
// test keeps std::clamp from getting an upper bound below its lower one.
int TButtonGroup::initialIndex(bool cycle, std::optional<int> selectedIndex, int count)
{
    const auto clampIndex = [count](int i) { return count <= 0 ? 0 : std::clamp(i, 0, count - 1); };
    if (cycle)
        return clampIndex(selectedIndex.value_or(0));
    if (!selectedIndex)
        return -1;
    return clampIndex(*selectedIndex);
}

TButtonGroup::TButtonGroup(const Config &config, QWidget *parent) : QWidget(parent), m_config(config)
{
    setAttribute(Qt::WA_TranslucentBackground);
    new TThemeWatcher(this, [this] {
        refreshButtons();
        update();
    });
    // rebuildButtons reads m_currentIndex through buttonConfig, so the index comes first.
    initIndex();
    rebuildButtons();
}

void TButtonGroup::setConfig(const Config &config)
{
    const Config old = m_config;
    m_config = config;
    // Compares the lists by address: copies of one QList share their data, so passing the same
    // list again is no change. A list built anew counts as new even with equal contents and puts
    // the index back to selectedIndex. The copy in old keeps the earlier data alive, so its
    // address cannot be reused.
    const bool newItems = old.items.constData() != config.items.constData()
                          || old.items.size() != config.items.size();
    if (old.selectedIndex != config.selectedIndex || old.cycle != config.cycle || newItems)
        initIndex();
    if (newItems || old.cycle != config.cycle || old.type != config.type)
        rebuildButtons();
    else
        refreshButtons();
}

bool TButtonGroup::isSelectable() const
{
    return !m_config.cycle && (m_config.selectedIndex.has_value() || bool(m_config.onChanged));
}

void TButtonGroup::initIndex()
{
    m_currentIndex = initialIndex(m_config.cycle, m_config.selectedIndex, int(m_config.items.size()));
}

// A press on the current button stops here without onChanged, though the item's own onPressed
// still runs afterwards in the press handler.
void TButtonGroup::updateIndex(int index)
{
    if (index == m_currentIndex)
        return;
    m_currentIndex = index;
    refreshButtons();
    if (m_config.onChanged)
        m_config.onChanged(index);
}

void TButtonGroup::advanceIndex()
{
    const int n = int(m_config.items.size());
    if (n == 0)
        return;
    // Wraps round: with 3 items, 2 goes to 0. A single item stays at 0 and still reports
    // onChanged.
    m_currentIndex = (m_currentIndex + 1) % n;
    refreshButtons();
    if (m_config.onChanged)
        m_config.onChanged(m_currentIndex);
}

// Here n is the number of buttons side by side, not of items: cycle mode passes 1 and so keeps the
// theme's own shape.
TButtonConfig TButtonGroup::buttonConfig(int i, int n) const
{
    const TButtonGroupItem &item = m_config.items.at(i);
    TButtonConfig button;
    button.icon = item.icon;
    button.tooltip = item.tooltip;
    const bool selectable = isSelectable();
    button.active = selectable && i == m_currentIndex;

    QPointer<TButtonGroup> self(const_cast<TButtonGroup *>(this));
    const auto onPressed = item.onPressed;
    if (m_config.cycle) {
        // TButton calls this from its own copy of the configuration, so the lambda outlives
        // refreshButtons replacing it. The captured onPressed belongs to the item shown at the
        // press, not to the one stepped to, and needs no living group.
        button.onPressed = [self, onPressed](const TButtonPressOptions &o) {
            if (!self)
                return;
            self->advanceIndex();
            if (onPressed)
                onPressed(o);
        };
    } else if (selectable) {
        button.onPressed = [self, i, onPressed](const TButtonPressOptions &o) {
            if (!self)
                return;
            self->updateIndex(i);
            if (onPressed)
                onPressed(o);
        };
    } else {
        button.onPressed = onPressed; // none: a disabled button
    }

    const TButtonTheme &context = ViewContextX::theme(this).buttonTheme;
    const std::optional<TSwatch> color = item.color ? item.color : m_config.color;
    const TVariant variant = TButtonTypeX::colorType(TButtonGroupTypeX::buttonType(m_config.type));
    TButtonTheme theme = context.copyWith(context.baseTheme.rebuild(color, variant), std::nullopt,
                                          m_config.size.value_or(context.size));
    // With 3 buttons the first gets {6, 0, 0, 6}, the middle one zeros and the last {0, 6, 6, 0}.
    if (n != 1) {
        const double first = i == 0 ? 6 : 0;
        const double last = i == n - 1 ? 6 : 0;
        theme = theme.withShape({first, last, last, first});
    }
    return TButtonExtension::copyWith(button, theme);
}

void TButtonGroup::rebuildButtons()
{
    qDeleteAll(m_buttons);
    qDeleteAll(m_separators);
    m_buttons.clear();
    m_separators.clear();
    // A widget holds one layout at a time, so the old one has to go before the new one is
    // installed.
    delete m_layout;
    auto *layout = new TWrapLayout(this);
    layout->setAlignment(m_config.alignment);
    m_layout = layout;
    const TButtonGroupTheme groupTheme = TButtonGroupTheme::fromBaseTheme(
        m_config.color, ViewContextX::colorScheme(this), m_config.type);
    if (groupTheme.boxed) {
        const QMarginsF p = groupTheme.boxPadding;
        // The added 1 leaves room for the frame that paintEvent draws.
        layout->setContentsMargins(int(p.left()) + 1, int(p.top()) + 1, int(p.right()) + 1, int(p.bottom()) + 1);
    }
    const int n = int(m_config.items.size());
    if (n == 0) {
        setFixedSize(0, 0);
        return;
    }
    // Undoes the setFixedSize of an earlier empty list, which would otherwise pin the group at 0
    // by 0.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (m_config.cycle) {
        auto *button = new TButton(buttonConfig(std::clamp(m_currentIndex, 0, n - 1), 1), this);
        m_buttons.append(button);
        layout->addWidget(button);
    } else {
        for (int i = 0; i < n; ++i) {
            if (i > 0 && textLike(m_config.type)) {
                auto *sep = new Separator(groupTheme.separatorColor, groupTheme.separatorWidth, this);
                m_separators.append(sep);
                layout->addWidget(sep);
            }
            auto *button = new TButton(buttonConfig(i, n), this);
            m_buttons.append(button);
            layout->addWidget(button);
        }
    }
    updateGeometry();
}

void TButtonGroup::refreshButtons()
{
    const int n = int(m_config.items.size());
    if (m_config.cycle) {
        if (!m_buttons.isEmpty() && n > 0)
            m_buttons.first()->setConfig(buttonConfig(std::clamp(m_currentIndex, 0, n - 1), 1));
        return;
    }
    for (int i = 0; i < m_buttons.size() && i < n; ++i)
        m_buttons[i]->setConfig(buttonConfig(i, n));
}

void TButtonGroup::paintEvent(QPaintEvent *)
{
    // Derived anew at each paint, so the frame takes its colour from the current scheme.
    const TButtonGroupTheme t = TButtonGroupTheme::fromBaseTheme(m_config.color, ViewContextX::colorScheme(this),
                                                                 m_config.type);
    if (!t.boxed || m_config.items.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(t.boxBorderColor, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), t.boxRadius, t.boxRadius);
}
