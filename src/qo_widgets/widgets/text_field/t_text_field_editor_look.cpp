// Dressing the editor is the control's work; the theme only holds the values it uses.
#include "qo_widgets/configs/theme/t_text_field_theme.h"

#include "qo_widgets/extensions/view_context_x.h"

#include <QLineEdit>

// Sets each property both ways, on or off, so a later call with other states undoes the earlier
// look.
void TTextFieldTheme::buildTextField(QLineEdit *editor, TControlStates states, bool readOnly) const
{
    const TTextStyle style = resolvedTextStyle(states);
    editor->setEnabled(!states.testFlag(TControlState::disabled));
    editor->setReadOnly(readOnly);
    editor->setFont(ViewContextX::font(editor, style));
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Text, style.color);
    palette.setColor(QPalette::Disabled, QPalette::Text, style.color);
    palette.setColor(QPalette::PlaceholderText, hintStyle.color);
    // The decorator paints fill and border behind the editor, so the editor's own background stays
    // clear and its frame is off.
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Window, Qt::transparent);
    editor->setPalette(palette);
    editor->setEchoMode(obscureText ? QLineEdit::Password : QLineEdit::Normal);
    editor->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    editor->setFrame(false);
    // Comes after setReadOnly and setEchoMode, which set this attribute themselves; a read-only or
    // disabled editor takes no input method.
    editor->setAttribute(Qt::WA_InputMethodEnabled, !readOnly && !states.testFlag(TControlState::disabled));
}
