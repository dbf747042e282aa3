/*
 * Stacks a title, an optional subtitle and any number of captioned rows inside one card. The
 * constructor creates the column and wraps it in the card; row then appends to that column, so
 * rows appear in the order of the calls.
 */
#include "gallery_section.h"

#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/plain_text_label.h"
#include "qo_widgets/widgets/button/t_wrap_layout.h"
#include "qo_widgets/widgets/card/t_card.h"

#include <QLabel>
#include <QVBoxLayout>

GallerySection::GallerySection(const QString &title, const QString &subtitle, QWidget *parent)
{
    auto *body = new QWidget;
    column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // Colours and fonts are taken from parent because body is not yet part of any window.
    const TColorScheme &s = ViewContextX::colorScheme(parent);
    column->addWidget(plainTextLabel(title, ViewContextX::font(parent, 18, QFont::Normal), s.onSurface, body,
                                     {.wordWrap = false}));
    if (!subtitle.isEmpty())
        column->addWidget(
            plainTextLabel(subtitle, ViewContextX::font(parent, 13, QFont::Light), s.onSurfaceVariant, body));
    TCard::Config c;
    c.elevation = 0;
    c.padding = QMarginsF(22, 18, 22, 20);
    c.margin = QMarginsF(0, 0, 0, 14);
    // The struct keeps plain pointers and deletes nothing, so it may go out of scope while the
    // card lives on.
    card = new TCard(c, body, parent);
}

QWidget *GallerySection::row(const QString &caption)
{
    auto *holder = new QWidget;
    auto *v = new QVBoxLayout(holder);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);
    if (!caption.isEmpty())
        v->addWidget(plainTextLabel(caption, ViewContextX::font(card, 12, QFont::Medium),
                                    ViewContextX::colorScheme(card).onSurfaceVariant, holder,
                                    {.wordWrap = false}));
    auto *wrap = new QWidget(holder);
    // The layout installs itself on wrap, where callers reach it through layout().
    new TWrapLayout(wrap, 10, 10);
    v->addWidget(wrap);
    column->addWidget(holder);
    return wrap;
}
