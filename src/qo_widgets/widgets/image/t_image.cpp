/*
 * Shows one picture in a square box, taken from the loader's cache, from an asynchronous load or
 * from a fallback asset. reload() chooses among these and sets the state; showPicture() is where
 * the cached, loaded and fallback paths end and where the shimmer is removed. The state also gates
 * interaction: the hover tint, hand cursor and popup apply only to a loaded picture. A generation
 * counter ties each pending load to the configuration that asked for it, so late answers are
 * dropped.
 */
#include "qo_widgets/widgets/image/t_image.h"

#include "qo_widgets/extensions/string_x.h"
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/t_theme_watcher.h"
#include "qo_widgets/widgets/image/t_image_loader.h"
#include "qo_widgets/widgets/image/t_image_shimmer.h"
#include "qo_widgets/widgets/image/t_image_zoom_view.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
constexpr double kCaptionGap = 7.5;
constexpr double kInset = 2.5; // the picture is size - 5, centred
} // namespace

TImage::TImage(const Config &config, QWidget *parent) : QWidget(parent), TPopupMixin(this), m_config(config)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // The caption's font and palette are stored in the label, so they must be set again on a theme
    // change, and its new size may alter the hint.
    new TThemeWatcher(this, [this] {
        layoutCaption();
        updateGeometry();
        update();
    });
    reload();
}

TImageConfig TImage::profile(const QString &name)
{
    Config c;
    c.size = 36;
    c.fallbackAsset = QStringLiteral("package:qo_widgets/assets/icons/profile.png");
    c.shape = TImageShape::makeCircle();
    c.fit = TBoxFit::contain;
    c.caption = name;
    return c;
}

QString TImage::resolveAssetPath(const QString &asset)
{
    static const QLatin1String prefix("package:");
    if (asset.startsWith(prefix)) {
        // "package:qo_widgets/assets/icons/profile.png" becomes
        // ":/qo_widgets/assets/icons/profile.png".
        const QStringList parts = asset.mid(prefix.size()).split(QLatin1Char('/'));
        const QString package = parts.value(0);
        return QStringLiteral(":/") + package + QLatin1Char('/') + parts.mid(1).join(QLatin1Char('/'));
    }
    return QStringLiteral(":/tallyvane/") + asset;
}

QImage TImage::loadAsset(const QString &asset)
{
    const QString path = resolveAssetPath(asset);
    // The suffix is lowered so that "PNG" and "png" name the same decoder.
    QImageReader reader(path, QFileInfo(path).suffix().toLower().toLatin1());
    // Even with a format given, auto-detection asks every plugin first.
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    // A picture whose name does not say its format.
    return image.isNull() ? QImage(path) : image;
}

void TImage::setConfig(const Config &config)
{
    // Only these fields restart loading; a new caption, colour, shape or fit keeps the current
    // picture and any load under way.
    const bool reloadNeeded = config.url != m_config.url || config.fallbackAsset != m_config.fallbackAsset
                              || config.size != m_config.size;
    m_config = config;
    if (reloadNeeded)
        reload();
    layoutCaption();
    updateGeometry();
    update();
}

void TImage::showFallback()
{
    // If the asset cannot be read the picture is null, and paintEvent() stops after the
    // background.
    showPicture(loadAsset(m_config.fallbackAsset), State::fallback);
}

void TImage::showPicture(const QImage &picture, State state)
{
    m_picture = picture;
    m_state = state;
    if (m_shimmer)
        m_shimmer->deleteLater();
    // Cleared at once, because deleteLater() acts later and a reload() before then would otherwise
    // reuse a shimmer that is about to vanish.
    m_shimmer = nullptr;
    update();
}

void TImage::reload()
{
    // Raised before the early returns, so switching to a cached or fallback picture also makes an
    // earlier load's answer stale.
    ++m_generation;
    layoutCaption();
    if (StringX::isNullOrBlank(m_config.url) || m_config.url->isEmpty()) {
        showFallback();
        return;
    }
    // A cached picture is shown directly, without a shimmer flashing up first.
    const QImage cached = TImageLoader::instance().cached(*m_config.url);
    if (!cached.isNull()) {
        showPicture(cached, State::loaded);
        return;
    }
    m_state = State::loading;
    // Emptied so the previous picture is not painted beneath the shimmer.
    m_picture = QImage();
    if (!m_shimmer) {
        // The shimmer covers the inset picture area: size 45 gives a side of 40.
        const double side = m_config.size - 2 * kInset;
        m_shimmer = new TImageShimmer(side, side, this);
    }
    const QRectF box = boxRect().adjusted(kInset, kInset, -kInset, -kInset);
    m_shimmer->move(box.topLeft().toPoint());
    m_shimmer->show();
    // Captured by value: if a load starts at generation 1 and the address then changes, the
    // counter is 2 and the first answer is ignored.
    const quint64 generation = m_generation;
    TImageLoader::instance().load(*m_config.url, this, [this, generation](const QImage &image) {
        if (generation != m_generation)
            return; // the address changed meanwhile
        // A null image means the load gave no picture, so the fallback takes its place.
        if (image.isNull()) {
            showFallback();
            return;
        }
        showPicture(image, State::loaded);
    });
}

void TImage::layoutCaption()
{
    const bool show = !StringX::isNullOrBlank(m_config.caption);
    if (!show) {
        // The pointer must become null too, since sizeHint() takes it as the sign that there is a
        // caption to make room for.
        delete m_caption;
        m_caption = nullptr;
        return;
    }
    if (!m_caption) {
        m_caption = new QLabel(this);
        m_caption->setTextFormat(Qt::PlainText); // a user's name
        m_caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_caption->setText(*m_config.caption);
    m_caption->setFont(ViewContextX::font(this, 15, QFont::Normal));
    QPalette p = m_caption->palette();
    p.setColor(QPalette::WindowText, ViewContextX::colorScheme(this).onSurface);
    m_caption->setPalette(p);
    // Needs the text and font set above, as the label is sized from them.
    m_caption->adjustSize();
    // For size 36 the offset is 43.5, which rounds to 44.
    m_caption->move(int(std::lround(m_config.size + kCaptionGap)), 0);
    m_caption->show();
}

QRectF TImage::boxRect() const
{
    return QRectF(0, 0, m_config.size, m_config.size);
}

QSize TImage::sizeHint() const
{
    double w = m_config.size;
    double h = m_config.size;
    if (m_caption) {
        const QSize c = m_caption->sizeHint();
        // Size 36 with a caption of 80 by 20 gives 123.5 by 36, rounded up to 124 by 36.
        w += kCaptionGap + c.width();
        h = std::max(h, double(c.height()));
    }
    return QSize(int(std::ceil(w)), int(std::ceil(h)));
}

// Used for both the full box and the inset picture area; a rounded rectangle keeps the same radius
// in both.
QPainterPath TImage::shapePath(const QRectF &r) const
{
    QPainterPath path;
    if (m_config.shape.circle)
        path.addEllipse(r);
    else
        path.addRoundedRect(r, m_config.shape.radius, m_config.shape.radius);
    return path;
}

void TImage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const TColorScheme &scheme = ViewContextX::colorScheme(this);
    const QRectF box = boxRect();
    const QPainterPath shape = shapePath(box);
    QColor background = m_config.backgroundColor.value_or(scheme.surfaceContainerLow);
    if (!background.isValid())
        background = scheme.surface;
    p.fillPath(shape, background);
    // Painted before the picture, so the tint shows in the rim around it and through its
    // transparent parts.
    if (m_hovered && m_state == State::loaded) {
        QColor hover = scheme.primaryContainer.isValid() ? scheme.primaryContainer : scheme.primary.color();
        hover.setAlpha(120);
        p.fillPath(shape, hover);
    }
    if (m_picture.isNull())
        return;
    const QRectF inner = box.adjusted(kInset, kInset, -kInset, -kInset);
    p.setClipPath(shape);
    // For a 40 by 40 area and a 200 by 100 picture, cover gives 80 by 40 with the sides clipped,
    // while contain gives 40 by 20 with the background showing above and below.
    QSizeF shown = QSizeF(m_picture.size())
                       .scaled(inner.size(), m_config.fit == TBoxFit::cover ? Qt::KeepAspectRatioByExpanding
                                                                            : Qt::KeepAspectRatio);
    const QRectF target(inner.center() - QPointF(shown.width(), shown.height()) / 2, shown);
    // Intersected with the outer clip, this keeps an overflowing cover picture inside the inset
    // shape and leaves the rim free.
    p.setClipPath(shapePath(inner), Qt::IntersectClip);
    p.drawImage(target, m_picture);
}

void TImage::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    m_hovered = true;
    if (m_state == State::loaded)
        setCursor(Qt::PointingHandCursor);
    update();
}

void TImage::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_hovered = false;
    unsetCursor();
    update();
}

void TImage::mouseReleaseEvent(QMouseEvent *event)
{
    // Limited to the square, because clicks on the caption pass through its label and arrive here
    // too.
    if (event->button() == Qt::LeftButton && m_state == State::loaded && boxRect().contains(event->position()))
        togglePopup();
    QWidget::mouseReleaseEvent(event);
}

QWidget *TImage::getContentWidget(QWidget *parent)
{
    // The popup gets the picture held at this moment. Off mobile the view is fixed at 350,
    // matching contentMinWidth(); on mobile it may grow from 200.
    auto *view = new TImageZoomView(m_picture, parent);
    if (!ViewContextX::isMobile(this))
        view->setFixedSize(350, 350);
    else
        view->setMinimumSize(200, 200);
    return view;
}
