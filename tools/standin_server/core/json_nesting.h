#pragma once

#include <QByteArray>

// How deeply a JSON text nests its arrays and objects, judged from the bytes alone: a body far
// deeper than any request needs is refused for the cost of reading its first few bytes, before
// a parser builds anything of it.
class JsonNesting
{
public:
    // Whether brackets outside strings open deeper than maxDepth anywhere in text.
    static bool deeperThan(const QByteArray &text, int maxDepth);
};
