/*
 * Holds the working parts of a text input: a text controller, the editor and the decorated,
 * wrapped field. startTextController comes first, createTextField then hands the controller to a
 * new editor, and buildTextField needs those widgets and may run repeatedly. It remembers the
 * states, errors and clear icon it last built for, and does only as much work as their change
 * calls for. disposeTextController ends the use of the controller.
 */
#include "qo_widgets/widgets/text_field/t_text_field_mixin.h"

#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/t_text_editing_controller.h"
#include "qo_widgets/widgets/field_wrapper/t_field_wrapper.h"
#include "qo_widgets/widgets/text_field/t_field_editor.h"
#include "qo_widgets/widgets/text_field/t_input_decorator.h"

#include <stdexcept>

TTextEditingController *TTextFieldStateMixin::buildTextController()
{
    return new TTextEditingController();
}

TTextFieldTheme TTextFieldStateMixin::resolveTheme(const QWidget *context) const
{
    if (textFieldConfig().theme)
        return *textFieldConfig().theme;
    return ViewContextX::theme(context).textFieldTheme;
}

void TTextFieldStateMixin::startTextController(QObject *owner)
{
    // The flag is not reset on dispose, so one object starts a controller only once.
    if (m_controllerStarted)
        throw std::logic_error("TTextFieldStateMixin: text controller already set");
    m_controllerStarted = true;
    TTextEditingController *given = textFieldConfig().controller;
    // A controller from the config stays the caller's; one built here is parented to owner and
    // deleted on dispose.
    m_shouldDisposeController = !given;
    m_textController = given ? given : buildTextController();
    if (m_shouldDisposeController)
        m_textController->setParent(owner);
}

void TTextFieldStateMixin::disposeTextController()
{
    // The editor lets go first, so it is not left attached to a controller about to be deleted.
    if (m_editor)
        m_editor->setController(nullptr);
    if (m_shouldDisposeController && m_textController)
        delete m_textController.data();
    m_textController = nullptr;
}

TFieldWrapper *TTextFieldStateMixin::createTextField(QWidget *owner, QWidget *prefixIcon, QWidget *suffix,
                                                     bool hasSuffix)
{
    m_theme = resolveTheme(owner);
    m_editor = new TFieldEditor(owner);
    m_editor->setController(m_textController);
    m_hasPrefix = prefixIcon != nullptr;
    m_hasSuffix = hasSuffix;
    m_decorator = new TInputDecorator(m_editor, prefixIcon, suffix, owner);
    m_wrapper = new TFieldWrapper(m_decorator, owner);
    return m_wrapper;
}

void TTextFieldStateMixin::buildTextField(const TTextFieldBuild &build)
{
    // Set on every call, before the early returns, so new formatters and callbacks take hold even
    // when the look stays.
    m_editor->setFormatters(build.inputFormatters);
    m_editor->onTap = build.onTap;
    m_editor->onChanged = build.onChanged;
    const TControlStates set = states();
    const QStringList errors = fieldErrors();
    if (!m_dirty && set == m_builtStates && build.showClear == m_builtShowClear && errors == m_builtErrors)
        return;
    // Typing into an empty field, or emptying it, changes only the selected state and the
    // clear icon: the toolkit's themes draw nothing else differently for it, so the field
    // keeps its label, helper and error views (a full rebuild per keystroke costs ten times
    // the typing itself).
    const TControlStates without = ~TControlStates(TControlState::selected);
    // Going from {error} to {error, selected} leaves the same set once selected is masked out, so
    // with equal errors only the clear icon is renewed.
    if (!m_dirty && (set & without) == (m_builtStates & without) && errors == m_builtErrors
        && m_theme.selectedIsPlain) {
        m_builtStates = set;
        m_builtShowClear = build.showClear;
        m_decorator->setClear(clearAction(build.showClear, build.onClear));
        return;
    }
    m_dirty = false;
    m_builtStates = set;
    m_builtShowClear = build.showClear;
    m_builtErrors = errors;
    m_theme = resolveTheme(m_wrapper);
    const TTextFieldMixin &config = textFieldConfig();
    m_decorator->setDecoration(
        buildInputDecoration(m_hasSuffix, m_hasPrefix, build.showClear, build.onClear, build.hintText));
    m_theme.buildTextField(m_editor, set, config.readOnly);
    m_editor->setBaseStyle(m_theme.resolvedTextStyle(set));
    // Without a label the hint names the field to assistive tools, and without either the name is
    // empty.
    m_editor->setAccessibleName(fieldLabel().value_or(config.hintText.value_or(QString())));
    if (config.readOnly)
        m_editor->setContextMenuPolicy(Qt::NoContextMenu);
    buildWrapper(m_wrapper);
}
