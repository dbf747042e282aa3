#pragma once

#include <QWidget>

class QLabel;
class TListControllerBase;

// The default infinite-scroll footer: "Loading..." while more rows load, "No more
// items to display." after the last page (page 2 or later), else a 40-high gap.
class TListInfiniteFooter : public QWidget
{
    Q_OBJECT

public:
    enum class Mode { gap, loading, end };

    explicit TListInfiniteFooter(QWidget *parent);
    Mode mode() const { return m_mode; }
    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void bind();
    void refresh();

    TListControllerBase *m_controller = nullptr;
    Mode m_mode = Mode::gap;
    QLabel *m_label;
    int m_spin = 0;
};
