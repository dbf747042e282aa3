#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QVBoxLayout;

// Tells its builder whether the mouse is over it, rebuilding the content on entry and exit.
class THoverable : public QWidget
{
    Q_OBJECT
public:
    using Builder = std::function<QWidget *(QWidget *parent, bool isHovering)>;

    explicit THoverable(Builder builder, QWidget *parent = nullptr);

    bool isHovering() const { return m_hovering; }
    QWidget *content() const { return m_content; }

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void rebuild();

    Builder m_builder;
    QVBoxLayout *m_layout;
    QPointer<QWidget> m_content;
    bool m_hovering = false;
};
