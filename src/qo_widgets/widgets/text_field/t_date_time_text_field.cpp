/*
 * Ties a masked date-time text to the field's value. The placeholder is real text in the
 * controller, so each path compares against it to tell an untouched field from a typed one. Typing
 * and clear() both end in handleChanged, which reports the value and rebuilds; values from outside
 * enter through onExternalValueChanged.
 */
#include "qo_widgets/widgets/text_field/t_date_time_text_field.h"

#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/formatters/t_date_time_input_formatter.h"
#include "qo_widgets/widgets/icon/t_icon.h"
#include "qo_widgets/widgets/text_field/t_date_time_editing_controller.h"

TDateTimeTextField::TDateTimeTextField(const Config &config, QWidget *parent) : TTextInputControl(config, parent)
{
    m_formatters = {std::make_shared<TDateTimeInputFormatter>(config.formatType)};
    auto *icon = new TIcon({.icon = QStringLiteral("calendar_today"),
                            .size = 16,
                            .color = ViewContextX::colorScheme(this).onSurfaceVariant},
                           nullptr);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    start(icon);
}

QString TDateTimeTextField::placeholder() const
{
    return TDateTimeFormatTypeX::placeholder(m_config.formatType);
}

TTextEditingController *TDateTimeTextField::buildTextController()
{
    return new TDateTimeEditingController(m_config.formatType, m_config.value.value_or(QString()));
}

// No value and an empty one both show the placeholder. Equal text is left alone, so a value that
// echoes the user's typing does not set it again.
void TDateTimeTextField::onExternalValueChanged(const Value &value)
{
    const QString text = value && !value->isEmpty() ? *value : placeholder();
    if (textController()->text() != text)
        textController()->setText(text);
}

bool TDateTimeTextField::showsText() const
{
    const QString text = textController()->text();
    return !text.isEmpty() && text != placeholder();
}

void TDateTimeTextField::handleChanged(const QString &text)
{
    // Just the untouched mask counts as no value; a partly typed "12/MM/YYYY HH:MM" is reported as
    // it stands, letters included.
    if (text == placeholder())
        notifyValueChanged(m_config.nullable ? Value() : Value(QString()));
    else
        notifyValueChanged(text);
    // The clear button depends on showsText(), which may have changed with this text.
    rebuild();
}

void TDateTimeTextField::handleTap()
{
    // In an untouched field typing starts at the first slot, wherever the tap landed.
    if (textController()->text() == placeholder())
        textController()->setCaret(0);
}

void TDateTimeTextField::clear()
{
    // The text is reset first, since the rebuild in handleChanged reads it back from the
    // controller.
    textController()->setText(placeholder());
    handleChanged(placeholder());
}

void TDateTimeTextField::build()
{
    TTextFieldBuild b;
    b.inputFormatters = m_formatters;
    b.keyboardType = TKeyboardType::number;
    b.hintText = placeholder();
    b.showClear = showsText();
    b.onClear = [this] { clear(); };
    b.onTap = [this] { handleTap(); };
    b.onChanged = [this](const QString &text) { handleChanged(text); };
    buildTextField(b);
}
