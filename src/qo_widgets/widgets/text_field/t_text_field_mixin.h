#pragma once

#include "qo_widgets/configs/theme/t_text_field_theme.h"
#include "qo_widgets/enum/value_type.h"
#include "qo_widgets/formatters/t_text_input_formatter.h"
#include "qo_widgets/mixins/t_input_field_mixin.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TFieldEditor;
class TFieldWrapper;
class TInputDecorator;
class TTextEditingController;

// What a text-like control is given besides its labelled-field settings.
struct TTextFieldMixin
{
    std::optional<QString> hintText;
    TTextEditingController *controller = nullptr; // owned by the parent when given
    std::optional<TTextFieldTheme> theme;
    bool autoFocus = false;
    bool readOnly = false;
};

// What one build of the text field takes.
struct TTextFieldBuild
{
    bool showClear = false;
    std::function<void()> onClear;
    std::optional<QString> hintText;
    std::vector<std::shared_ptr<TTextInputFormatter>> inputFormatters;
    TKeyboardType keyboardType = TKeyboardType::text;
    std::function<void()> onTap;
    std::function<void(const QString &)> onChanged;
};

// The text controller in use (the given one or one of its own) and the text field: the
// editor in its decoration in the wrapper, restyled on every build.
class TTextFieldStateMixin : public TInputFieldStateMixin
{
public:
    TTextEditingController *textController() const { return m_textController; }
    TFieldEditor *editor() const { return m_editor; }
    TInputDecorator *decorator() const { return m_decorator; }
    TFieldWrapper *wrapper() const { return m_wrapper; }

    // The control's theme, else the toolkit's text-field theme.
    const TTextFieldTheme &wTheme() const override { return m_theme; }

protected:
    virtual const TTextFieldMixin &textFieldConfig() const = 0;
    virtual TTextEditingController *buildTextController();
    // Which theme to draw with now; the field keeps it until the next build.
    virtual TTextFieldTheme resolveTheme(const QWidget *context) const;
    std::optional<QString> fieldHintText() const override { return textFieldConfig().hintText; }

    void startTextController(QObject *owner);
    void disposeTextController();
    // Makes the editor, decoration and wrapper once, inside owner.
    TFieldWrapper *createTextField(QWidget *owner, QWidget *prefixIcon, QWidget *suffix, bool hasSuffix);
    // Restyles the field for the current states; skipped while nothing it shows changed.
    void buildTextField(const TTextFieldBuild &build);
    // The next build restyles whatever the states (new configuration or theme).
    void invalidateTextField() { m_dirty = true; }

private:
    QPointer<TTextEditingController> m_textController;
    bool m_shouldDisposeController = false;
    bool m_controllerStarted = false;
    TFieldEditor *m_editor = nullptr;
    TInputDecorator *m_decorator = nullptr;
    TFieldWrapper *m_wrapper = nullptr;
    bool m_hasPrefix = false;
    bool m_hasSuffix = false;
    TTextFieldTheme m_theme;
    bool m_dirty = true;
    TControlStates m_builtStates;
    bool m_builtShowClear = false;
    QStringList m_builtErrors;
};
