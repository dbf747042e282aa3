#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

struct PlainTextLabelOptions
{
    bool wordWrap = true;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

// A label that shows its text as it is: texts from outside (server messages, names,
// record values) are never read as markup.
QLabel *plainTextLabel(const QString &text, const QFont &font, const QColor &color, QWidget *parent,
                       PlainTextLabelOptions options = {});
// The same set-up for a label of a QLabel subclass made by the caller.
QLabel *setUpPlainTextLabel(QLabel *label, const QString &text, const QFont &font, const QColor &color,
                            PlainTextLabelOptions options = {});
