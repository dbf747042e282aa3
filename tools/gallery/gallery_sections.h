#pragma once

class QWidget;

// The sections of the gallery page, each a titled card of toolkit controls.
namespace GallerySections {
QWidget *palettes(QWidget *parent);
QWidget *buttons(QWidget *parent);
QWidget *buttonGroups(QWidget *parent);
QWidget *iconsAndCards(QWidget *parent);
QWidget *images(QWidget *parent);
QWidget *lists(QWidget *parent);
QWidget *recordTable(QWidget *parent);
QWidget *feedback(QWidget *parent);
} // namespace GallerySections
