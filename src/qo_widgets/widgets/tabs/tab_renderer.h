#pragma once

#include "qo_widgets/widgets/tabs/t_tab.h"

#include <QWidget>

#include <functional>

class QLabel;

// A tab in the default look: its label over a bottom line in the primary colour
// while selected. Tab reaches it and Return or Space selects it, as a click does.
class TabRenderer : public QWidget
{
    Q_OBJECT

public:
    static TabRenderer *buildDefaultTab(bool isSelected, std::function<void()> onTap, const TTab &tab,
                                        QWidget *parent = nullptr);

    void update(const TTab &tab, bool isSelected, std::function<void()> onTap);
    bool isSelected() const { return m_selected; }
    const TTab &tab() const { return m_tab; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    explicit TabRenderer(QWidget *parent);
    void restyle();

    TTab m_tab;
    bool m_selected = false;
    std::function<void()> m_onTap;
    QLabel *m_label;
};
