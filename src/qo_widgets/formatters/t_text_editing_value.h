#pragma once

#include <QString>

// A text with its selection (base == extent: a collapsed caret).
struct TTextEditingValue
{
    QString text;
    int selectionBase = 0;
    int selectionExtent = 0;

    static TTextEditingValue collapsed(QString text, int caret) { return {std::move(text), caret, caret}; }
    static TTextEditingValue atEnd(QString text)
    {
        const int end = int(text.size());
        return {std::move(text), end, end};
    }
    bool operator==(const TTextEditingValue &) const = default;
};
