/*
 * Sets up a label that shows its text literally, in a given font and colour. One function creates
 * the label, the other configures an existing one and returns it.
 */
#include "qo_widgets/helpers/plain_text_label.h"

#include <QLabel>

QLabel *plainTextLabel(const QString &text, const QFont &font, const QColor &color, QWidget *parent,
                       PlainTextLabelOptions options)
{
    return setUpPlainTextLabel(new QLabel(parent), text, font, color, options);
}

QLabel *setUpPlainTextLabel(QLabel *label, const QString &text, const QFont &font, const QColor &color,
                            PlainTextLabelOptions options)
{
    // By default QLabel guesses the format, and text that looks like markup would be rendered.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(options.wordWrap);
    label->setAlignment(options.alignment);
    label->setFont(font);
    // A changed copy of the label's palette keeps its other colours.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}
