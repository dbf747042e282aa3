#pragma once

#include "qo_widgets/configs/theme/t_key_value_theme.h"
#include "qo_widgets/widgets/key_value_section/t_key_value.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class TKeyValueColumns;

// Label/value pairs: one line per pair (label left, value right) up to the theme's
// grid breakpoint, a balanced grid of small label-over-value cells beyond it.
class TKeyValueSection : public QWidget
{
    Q_OBJECT

public:
    explicit TKeyValueSection(QList<TKeyValue> items, QWidget *parent = nullptr,
                              std::optional<TKeyValueTheme> theme = std::nullopt);

    // Lines its grid cells up with the other sections sharing these columns.
    void setColumns(std::shared_ptr<TKeyValueColumns> columns);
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
    std::shared_ptr<TKeyValueColumns> m_columns;
    TKeyValueTheme m_theme;
    bool m_ownTheme = false;
    QWidget *m_form = nullptr;
    QList<Text> m_texts;
    bool m_grid = false;
};
