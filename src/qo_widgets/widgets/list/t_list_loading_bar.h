#pragma once

#include <QWidget>

class QVariantAnimation;

// The 4-high bar shown above an empty list while its first rows load.
class TListLoadingBar : public QWidget
{
    Q_OBJECT

public:
    explicit TListLoadingBar(QWidget *parent = nullptr);
    QSize sizeHint() const override { return QSize(100, 4); }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QVariantAnimation *m_sweep;
};
