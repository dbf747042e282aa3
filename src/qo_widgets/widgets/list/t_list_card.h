/*
 * Declares a list row widget that is built from one Config and paints itself, with the title held
 * in a label. The constructor takes the whole configuration and callers read it back through
 * config(), while the mouse, enter and leave overrides let the row react to the pointer.
 */
#pragma once

#include "qo_widgets/configs/theme/t_list_card_theme.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

// The default list row: a selection mark and the title, at least 40 high.
class TListCard : public QWidget
{
    Q_OBJECT

public:
    struct Config
    {
        QString title;
        bool isSelected = false;
        bool isMultiSelect = false;
        int level = 0;
        std::function<void()> onTap;
        std::optional<TListCardTheme> theme;
    };

    explicit TListCard(Config config, QWidget *parent = nullptr);

    const Config &config() const { return m_config; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Tells Qt layouts to ask heightForWidth(), so the height of the row may depend on the width
    // it is given.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    // The mark shown before the title: none, "check", "box" or "ticked box".
    QString indicator() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    const TListCardTheme &theme() const { return m_theme; }
    void applyLook();
    QRect contentRect(const QRect &outer) const;
    int indicatorWidth() const;

    // Held by value, so the row has its own copy of the title and of the onTap function.
    Config m_config;
    TListCardTheme m_theme;
    QLabel *m_title;
    bool m_hovered = false;
};
