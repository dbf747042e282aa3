#pragma once

#include <QImage>
#include <QWidget>

// The application's logo image, scaled to cover a box of the given height.
class TLogo : public QWidget
{
    Q_OBJECT
public:
    struct Config
    {
        QString asset; // an application asset path, such as "assets/<name>.webp"
        Qt::Orientation direction = Qt::Horizontal;
        double height = 40;
        double spacing = 12;
    };

    explicit TLogo(const Config &config, QWidget *parent = nullptr);

    const Config &config() const { return m_config; }
    bool hasPicture() const { return !m_picture.isNull(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Config m_config;
    QImage m_picture;
};
