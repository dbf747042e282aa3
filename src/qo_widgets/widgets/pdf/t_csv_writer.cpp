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
    // A lone sign is the tables' placeholder for no value: nothing follows it to evaluate.
    if (text.size() == 1 && (c == QLatin1Char('-') || c == QLatin1Char('+')))
        return false;
    bool number = false;
    [[maybe_unused]] const double value = text.toDouble(&number);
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
    // Room for the longest encoding: three bytes a unit (a doubled quote takes two, a
    // surrogate pair four for its two units), its quotes and the guard.
    out.resize(start + 3 * text.size() + 3);
    char *at = out.data() + start;
    *at++ = '"';
    if (looksLikeFormula(text))
        *at++ = '\'';
    const char16_t *units = text.utf16();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = units[i];
        if (unit < 0x80) {
            if (unit == u'"')
                *at++ = '"';
            *at++ = char(unit);
        } else if (unit < 0x800) {
            *at++ = char(0xC0 | (unit >> 6));
            *at++ = char(0x80 | (unit & 0x3F));
        } else if (!QChar::isSurrogate(unit)) {
            *at++ = char(0xE0 | (unit >> 12));
            *at++ = char(0x80 | ((unit >> 6) & 0x3F));
            *at++ = char(0x80 | (unit & 0x3F));
        } else if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(units[i + 1])) {
            const char32_t point = QChar::surrogateToUcs4(unit, units[++i]);
            *at++ = char(0xF0 | (point >> 18));
            *at++ = char(0x80 | ((point >> 12) & 0x3F));
            *at++ = char(0x80 | ((point >> 6) & 0x3F));
            *at++ = char(0x80 | (point & 0x3F));
        } else {
            // A lone surrogate: encoded as the text encoder replaces it.
            out.resize(start);
            out.append(cell(text.toString()).toUtf8());
            return;
        }
    }
    *at++ = '"';
    out.resize(at - out.constData());
}

} // namespace TCsvWriter
