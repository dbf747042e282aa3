/*
 * Holds the menu's entries, its fade-in and its keyboard handling. Whoever creates the menu
 * decides what Escape does by setting onEscape; the menu does not close itself.
 */
#pragma once

#include "qo_widgets/configs/theme/t_dropdown_theme.h"
#include "qo_widgets/widgets/dropdown/t_dropdown_item.h"

#include <QList>
#include <QWidget>

class QVariantAnimation;
class TDropdownOverlayItem;

// The open menu: a surface holding one entry per item, fading in when shown.
class TDropdownOverlay : public QWidget
{
    Q_OBJECT
public:
    static constexpr int shadowMargin = 12;

    // Creates the entries as child widgets and starts the fade at once.
    TDropdownOverlay(const QList<TDropdownItem> &items, TDropdownTheme theme, QWidget *parent = nullptr);

    const QList<TDropdownOverlayItem *> &entries() const { return m_entries; }
    double opacity() const { return m_opacity; }
    // Any index is accepted and wraps around; without entries nothing happens.
    void focusEntry(int index);

    std::function<void()> onEscape;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    TDropdownTheme m_theme;
    QList<TDropdownOverlayItem *> m_entries;
    QVariantAnimation *m_animation;
    double m_opacity = 0;
};
