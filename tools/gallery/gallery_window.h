#pragma once

#include <QWidget>

class QScrollArea;
class QLabel;

// The gallery: a page of every toolkit control, with the theme and the width switchable.
class GalleryWindow : public QWidget
{
    Q_OBJECT
public:
    explicit GalleryWindow(QWidget *parent = nullptr);

    QWidget *page() const { return m_page; }
    void setDark(bool dark);
    void setMobile(bool mobile);
    void rebuild();

    // Opens a toast of each kind, a tooltip and an alert, for a look at the overlays.
    void showOverlays();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QScrollArea *m_scroll;
    QWidget *m_page = nullptr;
    QWidget *m_topBar;
    QLabel *m_title;
};
