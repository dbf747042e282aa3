#pragma once

#include <QString>

class QVBoxLayout;
class QWidget;
class TCard;

// A titled card of the gallery page, holding rows of controls that wrap on narrow widths.
struct GallerySection
{
    TCard *card;
    QVBoxLayout *column;

    GallerySection(const QString &title, const QString &subtitle, QWidget *parent);
    // A captioned row; its controls wrap.
    QWidget *row(const QString &caption = QString());
};
