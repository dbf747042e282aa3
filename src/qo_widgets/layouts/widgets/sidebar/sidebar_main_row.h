#pragma once

#include <QColor>
#include <QWidget>

// The clickable line of one menu entry: icon, label and the expand arrow, or the icon
// alone in a circle when the sidebar is minified.
class SidebarMainRow : public QWidget
{
    Q_OBJECT
public:
    struct Look
    {
        QString icon;
        QString label;
        bool hasChildren = false;
        bool minified = false;
        bool current = false; // filled with the active background
        QColor content;
        QColor fill; // the active background, or the minified circle
    };

    explicit SidebarMainRow(QWidget *parent = nullptr);

    void setLook(const Look &look);
    const Look &look() const { return m_look; }
    // The expand arrow's turn, 0 collapsed to 0.5 expanded.
    void setExpandTurn(double turn);
    // Entrance: 0 hidden at its start offset, 1 in place.
    void setEntrance(double t, double startOffset);

    bool isHovered() const { return m_hovered; }
    QSize sizeHint() const override;

signals:
    void clicked();
    void hoverChanged(bool hovered);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QRectF boxRect() const;

    Look m_look;
    double m_turn = 0;
    double m_entrance = 1;
    double m_startOffset = 0;
    bool m_hovered = false;
};
