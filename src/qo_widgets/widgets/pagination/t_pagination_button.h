#pragma once

#include <QWidget>

#include <functional>

// One entry of the pagination bar: a page number (selected or not) or an arrow
// (first, previous, next, last), at least 36 by 36. Tab reaches an enabled one and Return
// or Space presses it.
class TPaginationButton : public QWidget
{
    Q_OBJECT

public:
    enum class Arrow { none, first, previous, next, last };

    static TPaginationButton *number(int page, bool selected, std::function<void()> onTap,
                                     QWidget *parent = nullptr);
    static TPaginationButton *arrow(Arrow arrow, bool enabled, std::function<void()> onTap,
                                    QWidget *parent = nullptr);

    int page() const { return m_page; }
    bool isSelected() const { return m_selected; }
    Arrow arrowKind() const { return m_arrow; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    TPaginationButton(QWidget *parent);

    int m_page = 0;
    bool m_selected = false;
    Arrow m_arrow = Arrow::none;
    std::function<void()> m_onTap;
};
