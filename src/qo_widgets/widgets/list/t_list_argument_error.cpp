/*
 * Joins an error's name, message and value into the what() text and keeps each part readable
 * separately.
 */
#include "qo_widgets/widgets/list/t_list_argument_error.h"

// The base is initialised first, so the text is formatted before the strings are moved out.
TListArgumentError::TListArgumentError(QString name, QString message, QString value)
    : std::invalid_argument(
        QStringLiteral("Invalid argument (%1): %2: %3").arg(name, message, value).toStdString()),
      m_name(std::move(name)),
      m_message(std::move(message)),
      m_value(std::move(value))
{
}
