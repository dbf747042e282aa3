#pragma once

#include <QFont>
#include <QString>
#include <QTextOption>

// Record values wrap at blanks and, only where a word is wider than the room (an e-mail
// address, a long code), inside the word: word wrap alone cuts such a word at the edge.
namespace WrappedText {
QTextOption option(Qt::Alignment alignment);
// The height of the text broken into lines of this width.
int height(const QString &text, const QFont &font, Qt::Alignment alignment, int width);
} // namespace WrappedText
