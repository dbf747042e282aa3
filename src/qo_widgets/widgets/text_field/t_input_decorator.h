#pragma once

#include "qo_widgets/configs/theme/t_input_decoration.h"

#include <QPointer>
#include <QWidget>

class QHBoxLayout;
class QVBoxLayout;
class QLineEdit;
class TIcon;

// The box of a field: border and fill, a leading icon, the editor, the clear icon, the
// trailing views and the floating label. The views before and after the text are built
// once; a new decoration only restyles.
class TInputDecorator : public QWidget
{
    Q_OBJECT
public:
    TInputDecorator(QLineEdit *editor, QWidget *prefixIcon, QWidget *suffix, QWidget *parent = nullptr);

    void setDecoration(const TInputDecoration &decoration);
    // Shows the clear icon with this action, or hides it for none.
    void setClear(std::function<void()> onClear);
    const TInputDecoration &decoration() const { return m_decoration; }
    QLineEdit *editor() const { return m_editor; }
    QWidget *floatingLabel() const { return m_label; }
    TIcon *clearIcon() const { return m_clear; }
    QWidget *postWidget() const { return m_post; }
    bool isLabelFloated() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeLabel();
    void updateHint();

    static constexpr int floatedLabelTop = 2;

    QLineEdit *m_editor;
    QWidget *m_prefixArea;
    QWidget *m_suffixArea;
    QHBoxLayout *m_suffixLayout;
    QVBoxLayout *m_editorColumn;
    QWidget *m_suffix;
    TIcon *m_clear = nullptr;
    QWidget *m_post = nullptr;
    QPointer<QWidget> m_label;
    TInputDecoration m_decoration;
    bool m_hasPostBuilder = false;
    int m_top = 0;
};
