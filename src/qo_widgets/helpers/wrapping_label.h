#pragma once

#include <QLabel>

// A plain-text label that wraps at blanks and breaks a word only where it is wider than
// the label (a dotted claim name, a path): a word-wrapped QLabel cuts such a word at its
// edge. It asks for the height of its lines at the width it is given.
class WrappingLabel : public QLabel
{
public:
    explicit WrappingLabel(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int horizontalFrame() const;
    int verticalFrame() const;
};
