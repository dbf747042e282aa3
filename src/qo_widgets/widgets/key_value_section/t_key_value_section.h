#pragma once

#include "qo_widgets/configs/theme/t_key_value_theme.h"
#include "qo_widgets/widgets/key_value_section/t_key_value.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;

// Label/value pairs: one line per pair (label left, value right) up to the theme's
// grid breakpoint, a balanced grid of small label-over-value cells beyond it.
class TKeyValueSection : public QWidget
{
    Q_OBJECT

public:
    // `expectedWidth`: the width it will be laid out at, when known; it is then built in
    // that width's form at once, not first in the other and again on its first resize.
    explicit TKeyValueSection(QList<TKeyValue> items, QWidget *parent = nullptr,
                              std::optional<TKeyValueTheme> theme = std::nullopt,
                              std::optional<int> expectedWidth = std::nullopt);

    bool isGridForm() const { return m_grid; }
    QWidget *form() const { return m_form; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void build(bool grid);
    QWidget *content(const TKeyValue &pair, QWidget *parent, const QFont &font, const QColor &color);
    // The built texts take the fonts and colours of the current theme and text scale.
    void restyle();

    // Which of the theme's text styles a built text wears.
    enum class TextRole { label, key, value };
    struct Text
    {
        QPointer<QLabel> label;
        TextRole role;
    };

    QList<TKeyValue> m_items;
    TKeyValueTheme m_theme;
    bool m_ownTheme = false;
    QWidget *m_form = nullptr;
    QList<Text> m_texts;
    bool m_grid = false;
};
