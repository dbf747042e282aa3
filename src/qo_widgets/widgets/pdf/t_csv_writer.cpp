#include "qo_widgets/widgets/pdf/t_csv_writer.h"

namespace TCsvWriter {

namespace {

bool looksLikeFormula(const QString &text)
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

QByteArray build(const QStringList &titles, const QList<QStringList> &rows)
{
    QString text;
    const auto line = [&text](const QStringList &cells) {
        for (qsizetype i = 0; i < cells.size(); ++i) {
            if (i > 0)
                text += QLatin1Char(',');
            text += cell(cells.at(i));
        }
    };
    line(titles);
    for (const QStringList &row : rows) {
        text += QLatin1Char('\n');
        line(row);
    }
    return text.toUtf8();
}

} // namespace TCsvWriter
