/*
 * Text and caret change together as one value: the setters build a whole value and pass it to
 * setValue, which stores it before it emits changed().
 */
#include "qo_widgets/helpers/t_text_editing_controller.h"

TTextEditingController::TTextEditingController(QString text, QObject *parent)
    : QObject(parent), m_value(TTextEditingValue::atEnd(std::move(text)))
{
}

void TTextEditingController::setText(const QString &text)
{
    setValue(TTextEditingValue::atEnd(text));
}

void TTextEditingController::setValue(const TTextEditingValue &value)
{
    // Without this stop, a listener writing the same value back would loop.
    if (value == m_value)
        return;
    m_value = value;
    emit changed();
}

void TTextEditingController::setCaret(int position)
{
    setValue(TTextEditingValue::collapsed(m_value.text, position));
}

QList<TTextSpanRun> TTextEditingController::buildTextSpan(const TTextStyle &) const
{
    return {};
}
