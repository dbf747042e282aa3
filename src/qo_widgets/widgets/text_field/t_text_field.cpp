/*
 * Ties a text controller to an optional string value: edits and the clear icon go through
 * handleChanged, which reports the value and rebuilds, while a value from outside is written to
 * the controller. build reads the controller's text to decide on the clear icon, so the text has
 * to be current before a rebuild.
 */
#include "qo_widgets/widgets/text_field/t_text_field.h"

#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/t_text_editing_controller.h"

TTextField::TTextField(const Config &config, QWidget *parent) : TTextInputControl(config, parent)
{
    start();
}

TTextEditingController *TTextField::buildTextController()
{
    return new TTextEditingController(m_config.value.value_or(QString()));
}

TTextFieldTheme TTextField::resolveTheme(const QWidget *context) const
{
    // A theme in the config is taken whole; the size, decoration type and other overrides apply
    // only to the context's theme.
    if (m_config.theme)
        return *m_config.theme;
    const TTextFieldTheme &base = ViewContextX::theme(context).textFieldTheme;
    return base.copyWith(m_config.size, m_config.decorationType, m_config.labelPosition,
                         m_config.postWidget ? std::optional(m_config.postWidget) : std::nullopt,
                         m_config.obscureText);
}

void TTextField::onExternalValueChanged(const Value &value)
{
    const QString text = value.value_or(QString());
    // An equal text is not written again, as when null arrives while the text is already empty.
    if (textController()->text() == text)
        return;
    textController()->setText(text);
}

void TTextField::handleChanged(const QString &text)
{
    if (text.isEmpty())
        notifyValueChanged(m_config.nullable ? Value() : Value(QString()));
    else
        notifyValueChanged(text);
    rebuild();
}

void TTextField::clear()
{
    textController()->clear();
    handleChanged(QString());
}

void TTextField::build()
{
    TTextFieldBuild b;
    b.showClear = !textController()->text().isEmpty();
    b.onClear = [this] { clear(); };
    b.onChanged = [this](const QString &text) { handleChanged(text); };
    buildTextField(b);
}
