#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

// One label/value pair of a key-value section. A `widget` is shown instead of the
// value text; the section takes it over.
struct TKeyValue
{
    QString label;
    std::optional<QString> value;
    QPointer<QWidget> widget;
    std::optional<qreal> width;
    std::optional<Qt::Alignment> alignment;
    std::optional<qreal> minWidth;
};
