#pragma once

#include <QWidget>

class TFormBase;

// A form's fields on the twelve-column grid, 16 apart and 26 between lines; a nested
// form's grid gets 20 above it.
class TFormBuilder : public QWidget
{
    Q_OBJECT
public:
    explicit TFormBuilder(TFormBase *form, QWidget *parent = nullptr);

    TFormBase *form() const { return m_form; }
    // The controls built for the fields, in field order.
    const QList<QWidget *> &controls() const { return m_controls; }

private:
    TFormBase *m_form;
    QList<QWidget *> m_controls;
};
