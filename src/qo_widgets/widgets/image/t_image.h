#pragma once

#include "qo_widgets/mixins/t_popup_mixin.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
#include "qo_widgets/widgets/image/t_image_shimmer.h"

enum class TBoxFit { contain, cover };

struct TImageShape
{
    bool circle = true;
    double radius = 0; // corner radius of the rounded rectangle

    static TImageShape makeCircle() { return {true, 0}; }
    static TImageShape roundedRect(double r) { return {false, r}; }
};

struct TImageConfig
{
    std::optional<QString> url; // none or empty: the fallback picture
    double size = 45;
    QString fallbackAsset; // "package:<name>/<path>" or an application asset path
    TImageShape shape;
    TBoxFit fit = TBoxFit::cover;
    std::optional<QColor> backgroundColor; // the scheme's surface-container-low
    std::optional<QString> caption;
};

// A square network image with a shimmer while it loads and a fallback picture from the
// assets, with an optional caption to its right. A tap on a loaded image opens it in a
// zoom popup beside it.
class TImage : public QWidget, public TPopupMixin
{
    Q_OBJECT
public:
    using Config = TImageConfig;
    enum class State { fallback, loading, loaded };

    explicit TImage(const Config &config, QWidget *parent = nullptr);

    // The page layout's avatar: the profile picture in a circle 36 across, the name beside it.
    static Config profile(const QString &name);

    void setConfig(const Config &config);
    const Config &config() const { return m_config; }

    State state() const { return m_state; }
    QImage picture() const { return m_picture; }
    TImageShimmer *shimmer() const { return m_shimmer; }
    QLabel *captionLabel() const { return m_caption; }
    QRectF boxRect() const;

    // ":/<package>/<path>" for "package:<package>/<path>", else ":/tallyvane/<path>".
    static QString resolveAssetPath(const QString &fallbackAsset);
    // The asset's picture, read by the decoder its file name ends with: guessing from the
    // content loads every image plugin of the system (a megabyte or more held for the run).
    static QImage loadAsset(const QString &asset);

    // Popup hooks.
    QWidget *getContentWidget(QWidget *parent) override;
    double contentMinWidth() const override { return 350; }
    TPopupAlignment popupAlignment() const override { return TPopupAlignment::rightTop; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void reload();
    void showFallback();
    // Ends any loading look.
    void showPicture(const QImage &picture, State state);
    void layoutCaption();
    QPainterPath shapePath(const QRectF &rect) const;

    Config m_config;
    State m_state = State::fallback;
    QImage m_picture;
    QPointer<TImageShimmer> m_shimmer;
    QLabel *m_caption = nullptr;
    quint64 m_generation = 0;
    bool m_hovered = false;
};
