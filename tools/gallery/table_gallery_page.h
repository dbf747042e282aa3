#pragma once

#include <QWidget>

// A record table with its Active and Archive tabs over sample work centres: add, edit,
// archive, restore and delete work on the sample lists; exports go to the downloads folder.
class TableGalleryPage : public QWidget
{
public:
    explicit TableGalleryPage(QWidget *parent = nullptr);
    ~TableGalleryPage() override;

    // Writes the shown page as CSV and PDF into `folder` (for a look at the files).
    void exportSamples(const QString &folder);

private:
    struct Parts;
    Parts *m_parts;
};
