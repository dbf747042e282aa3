#include "qo_widgets/widgets/pdf/t_csv_writer.h"

namespace TCsvWriter {

namespace {

bool looksLikeFormula(QStringView text)
{
    if (text.isEmpty())
        return false;
    const QChar c = text.front();
    if (c != QLatin1Char('=') && c != QLatin1Char('+') && c != QLatin1Char('-') && c != QLatin1Char('@')
        && c != QLatin1Char('\t') && c != QLatin1Char('\r'))
        return false;
    bool number = false;
    text.toDouble(&number);
    return !number;
}

} // namespace

QString cell(const QString &text)
{
    QString out;
    out.reserve(text.size() + 3);
    out += QLatin1Char('"');
    if (looksLikeFormula(text))
        out += QLatin1Char('\'');
    for (const QChar c : text) {
        if (c == QLatin1Char('"'))
            out += QLatin1Char('"');
        out += c;
    }
    out += QLatin1Char('"');
    return out;
}

void appendCell(QByteArray &out, QStringView text)
{
    const qsizetype start = out.size();
    // Room for an ASCII cell whose every unit is a doubled quote, its quotes and the guard.
    out.resize(start + 2 * text.size() + 3);
    char *at = out.data() + start;
    *at++ = '"';
    if (looksLikeFormula(text))
        *at++ = '\'';
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit >= 0x80) {
            // Rare in these tables: the cell is quoted as a text and encoded whole.
            out.resize(start);
            out.append(cell(text.toString()).toUtf8());
            return;
        }
        if (unit == u'"')
            *at++ = '"';
        *at++ = char(unit);
    }
    *at++ = '"';
    out.resize(at - out.constData());
}

} // namespace TCsvWriter
