#pragma once

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

// A field with its label row (above the field), helper line and error lines, the errors
// always last.
//
// New views that come while a mouse button is down (a field loses focus to a press and
// shows or drops its error line) are put in only after the release: the fields below
// would otherwise move under the pointer and the click land elsewhere.
class TFieldWrapper : public QWidget
{
    Q_OBJECT
public:
    explicit TFieldWrapper(QWidget *field, QWidget *parent = nullptr);

    // Takes the new views; any of them may be null.
    void setParts(QWidget *labelRow, QWidget *helper, QWidget *errors);
    bool hasHeldParts() const { return m_held; }
    QWidget *field() const { return m_field; }
    QWidget *labelRow() const { return m_labelRow; }
    QWidget *helper() const { return m_helper; }
    QWidget *errors() const { return m_errors; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyParts(QWidget *labelRow, QWidget *helper, QWidget *errors);
    void applyHeldParts();

    QVBoxLayout *m_layout;
    QWidget *m_field;
    QPointer<QWidget> m_labelRow;
    QPointer<QWidget> m_gap;
    QPointer<QWidget> m_helper;
    QPointer<QWidget> m_errors;
    bool m_held = false;
    QPointer<QWidget> m_heldLabelRow;
    QPointer<QWidget> m_heldHelper;
    QPointer<QWidget> m_heldErrors;
};
