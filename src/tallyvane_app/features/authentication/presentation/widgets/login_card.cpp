/*
 * Paints a rounded, translucent panel inside a margin that is left free for its shadow.
 */
#include "features/authentication/presentation/widgets/login_card.h"

#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/t_shadow_painter.h"

#include <QPainter>
#include <QPainterPath>

LoginCard::LoginCard(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("loginCard"));
}

QRect LoginCard::surfaceRect() const
{
    // A widget of 400 by 300 gives a surface of 368 by 268 starting at (16, 16).
    return rect().adjusted(shadowMargin, shadowMargin, -shadowMargin, -shadowMargin);
}

void LoginCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF surface = surfaceRect();
    // The shadow is painted first so that the panel lies over it.
    TShadowPainter::paintElevation(painter, surface, 16, 6, QColor(0, 0, 0, 60));
    // This is a copy, so changing its alpha leaves the shared colour scheme as it was.
    QColor fill = ViewContextX::colorScheme(this).surface;
    fill.setAlphaF(0.8);
    QPainterPath path;
    path.addRoundedRect(surface, 16, 16);
    painter.fillPath(path, fill);
}
