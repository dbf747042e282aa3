#pragma once

#include <QWidget>

// The gallery's page of lists: a paged list with its pagination bar, the same
// rows as cards in a grid, and a list that loads more as it scrolls.
class ListGalleryPage : public QWidget
{
    Q_OBJECT

public:
    explicit ListGalleryPage(QWidget *parent = nullptr);
    ~ListGalleryPage() override;

private:
    struct Parts;
    Parts *m_parts;
};
