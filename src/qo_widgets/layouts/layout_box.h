#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

// A filled box with its own corner radii and border sides, the surfaces of the layout.
class LayoutBox : public QWidget
{
    Q_OBJECT
public:
    struct Look
    {
        QColor fill;
        double topLeft = 0;
        double topRight = 0;
        double bottomRight = 0;
        double bottomLeft = 0;
        std::optional<QColor> border;
        double borderWidth = 1;
        Qt::Edges borderSides;
    };

    explicit LayoutBox(QWidget *parent = nullptr);

    void setLook(const Look &look);
    const Look &look() const { return m_look; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Look m_look;
};
