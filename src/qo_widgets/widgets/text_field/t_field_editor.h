#pragma once

#include "qo_widgets/formatters/t_text_input_formatter.h"
#include "qo_widgets/helpers/t_text_editing_controller.h"

#include <QLineEdit>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

// The single-line editor inside a field: runs its formatters on every user edit, keeps a
// text controller in step in both directions and draws the controller's styled runs.
class TFieldEditor : public QLineEdit
{
    Q_OBJECT
public:
    explicit TFieldEditor(QWidget *parent = nullptr);

    void setController(TTextEditingController *controller);
    TTextEditingController *controller() const { return m_controller; }
    void setFormatters(std::vector<std::shared_ptr<TTextInputFormatter>> formatters);
    void setBaseStyle(const TTextStyle &style);

    std::function<void(const QString &)> onChanged;
    std::function<void()> onTap;
    // Whether the user is editing the text now; without it, while the editor has focus.
    std::function<bool()> isEditing;

    // The text as drawn: while not being edited, a text wider than the field shows its
    // start, elided at the end (an editor scrolled to its caret would show the end).
    QString paintedText() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void handleEdit(const QString &text);
    QRect textLineRect() const;
    void syncFromController();
    void applyRuns();

    QPointer<TTextEditingController> m_controller;
    std::vector<std::shared_ptr<TTextInputFormatter>> m_formatters;
    TTextEditingValue m_last;
    TTextStyle m_baseStyle;
    QMetaObject::Connection m_connection;
    bool m_syncing = false;
    bool m_hadRuns = false;
};
