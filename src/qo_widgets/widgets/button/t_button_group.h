#pragma once

#include "qo_widgets/configs/theme/t_color_scheme.h"
#include "qo_widgets/widgets/button/t_button.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

enum class TButtonGroupType {
    solid,
    tonal,
    outline,
    softOutline,
    filledOutline,
    softText,
    filledText,
    boxed,
    text,
    icon
};

namespace TButtonGroupTypeX {
// The button look of the same name; boxed gives filledText.
TButtonType buttonType(TButtonGroupType type);
} // namespace TButtonGroupTypeX

struct TButtonGroupItem
{
    QString icon;
    std::optional<QString> tooltip;
    std::optional<TSwatch> color;
    std::function<void(const TButtonPressOptions &)> onPressed;
};

struct TButtonGroupTheme
{
    TButtonGroupType type = TButtonGroupType::icon;
    std::optional<TSwatch> color;
    double radius = 6;
    bool boxed = false;
    QMarginsF boxPadding{2, 2, 2, 2};
    QColor boxBorderColor;
    double boxRadius = 8;
    double separatorWidth = 0.25;
    QColor separatorColor;

    static TButtonGroupTheme fromBaseTheme(const std::optional<TSwatch> &color, const TColorScheme &scheme,
                                           TButtonGroupType type);
};

struct TButtonGroupConfig
{
    TButtonGroupType type = TButtonGroupType::icon;
    std::optional<TButtonSize> size;
    std::optional<TSwatch> color;
    QList<TButtonGroupItem> items; // compared by identity: a rebuilt list is a new list
    Qt::Alignment alignment = Qt::AlignLeft;
    bool cycle = false;
    std::optional<int> selectedIndex;
    std::function<void(int)> onChanged;
};

// A row of icon buttons: a single-choice selector, or one button cycling through items.
class TButtonGroup : public QWidget
{
    Q_OBJECT
public:
    using Config = TButtonGroupConfig;

    explicit TButtonGroup(const Config &config, QWidget *parent = nullptr);

    void setConfig(const Config &config);
    const Config &config() const { return m_config; }

    int currentIndex() const { return m_currentIndex; }
    QList<TButton *> buttons() const { return m_buttons; }
    bool isSelectable() const;

    // The index a group starts from: clamped to the items; -1 for nothing selected.
    static int initialIndex(bool cycle, std::optional<int> selectedIndex, int count);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void initIndex();
    void updateIndex(int index);
    void advanceIndex();
    void rebuildButtons();
    void refreshButtons();
    TButtonConfig buttonConfig(int index, int count) const;

    Config m_config;
    int m_currentIndex = -1;
    QList<TButton *> m_buttons;
    QList<QWidget *> m_separators;
    QLayout *m_layout = nullptr;
};
