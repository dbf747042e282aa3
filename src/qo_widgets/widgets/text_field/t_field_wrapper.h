#pragma once

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

// A field with its label row (above the field), helper line and error lines, the errors
// always last.
class TFieldWrapper : public QWidget
{
    Q_OBJECT
public:
    explicit TFieldWrapper(QWidget *field, QWidget *parent = nullptr);

    // Takes the new views; any of them may be null.
    void setParts(QWidget *labelRow, QWidget *helper, QWidget *errors);
    QWidget *field() const { return m_field; }
    QWidget *labelRow() const { return m_labelRow; }
    QWidget *helper() const { return m_helper; }
    QWidget *errors() const { return m_errors; }

private:
    QVBoxLayout *m_layout;
    QWidget *m_field;
    QPointer<QWidget> m_labelRow;
    QPointer<QWidget> m_gap;
    QPointer<QWidget> m_helper;
    QPointer<QWidget> m_errors;
};
