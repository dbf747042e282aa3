/*
 * Paints a picture asset at a configured height, with the width following the picture's
 * proportions. The constructor loads it once; sizeHint and paintEvent both work from that copy,
 * and a picture that failed to load leaves an empty square.
 */
#include "qo_widgets/layouts/t_logo.h"

#include "qo_widgets/widgets/image/t_image.h"

#include <QPainter>

TLogo::TLogo(const Config &config, QWidget *parent) : QWidget(parent), m_config(config)
{
    setObjectName(QStringLiteral("logo"));
    m_picture = TImage::loadAsset(config.asset);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize TLogo::sizeHint() const
{
    if (m_picture.isNull())
        return {int(m_config.height), int(m_config.height)};
    // A 200 by 50 picture at height 40 has ratio 4 and asks for 160 by 40.
    const double ratio = double(m_picture.width()) / std::max(1, m_picture.height());
    return {int(std::ceil(m_config.height * ratio)), int(m_config.height)};
}

void TLogo::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF box = QSizeF(sizeHint()).boundedTo(size());
    const QRectF target(QPointF((width() - box.width()) / 2, (height() - box.height()) / 2), box);
    // Cover: fill the box, cutting what overflows.
    const QSizeF scaled = QSizeF(m_picture.size()).scaled(box, Qt::KeepAspectRatioByExpanding);
    // Maps the box back to picture pixels, centred. A 200 by 100 picture in a 50 by 50 box scales
    // to 100 by 50, so the source starts at x 50 and is 100 by 100.
    const QRectF source((scaled.width() - box.width()) / 2 * m_picture.width() / scaled.width(),
                        (scaled.height() - box.height()) / 2 * m_picture.height() / scaled.height(),
                        box.width() * m_picture.width() / scaled.width(),
                        box.height() * m_picture.height() / scaled.height());
    painter.drawImage(target, m_picture, source);
}
