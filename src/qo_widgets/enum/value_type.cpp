/*
 * Translates type names into a base type plus a list flag, and base types into a keyboard choice
 * or printable text. Parsing strips the list wrapper first, then the question mark, and looks up
 * what is left.
 */
#include "qo_widgets/enum/value_type.h"

#include <QDebug>

QString BaseValueTypeX::toString(BaseValueType type)
{
    static const char *names[] = {"string",  "integer",  "floating",  "numeric",
                                  "boolean", "dateTime", "timeOfDay", "unknown"};
    return QStringLiteral("BaseValueType.") + QLatin1String(names[int(type)]);
}

TKeyboardType BaseValueTypeX::keyboardType(BaseValueType type)
{
    switch (type) {
    case BaseValueType::integer: return TKeyboardType::number;
    case BaseValueType::floating:
    case BaseValueType::numeric: return TKeyboardType::numberWithDecimal;
    case BaseValueType::dateTime:
    case BaseValueType::timeOfDay: return TKeyboardType::dateTime;
    // Strings, booleans and unknown types share the plain text keyboard.
    default: return TKeyboardType::text;
    }
}

ValueType ValueType::from(const QString &typeName)
{
    QString name = typeName;
    ValueType result;
    if (name.startsWith(QLatin1String("List<")) && name.endsWith(QLatin1Char('>'))) {
        result.isList = true;
        // Drops the five leading characters and the closing bracket: "List<int>" has 9 characters,
        // so 3 are kept from position 5.
        name = name.mid(5, name.size() - 6);
    }
    // Running after the unwrapping, this accepts "List<int?>"; "List<int>?" misses the list test
    // and ends as unknown.
    if (name.endsWith(QLatin1Char('?')))
        name.chop(1);
    static const QList<std::pair<QString, BaseValueType>> names = {
        {QStringLiteral("String"), BaseValueType::string},
        {QStringLiteral("int"), BaseValueType::integer},
        {QStringLiteral("double"), BaseValueType::floating},
        {QStringLiteral("num"), BaseValueType::numeric},
        {QStringLiteral("bool"), BaseValueType::boolean},
        {QStringLiteral("DateTime"), BaseValueType::dateTime},
        {QStringLiteral("TimeOfDay"), BaseValueType::timeOfDay},
    };
    result.baseType = BaseValueType::unknown;
    for (const auto &[known, base] : names) {
        // The match is exact and case-sensitive.
        if (name == known) {
            result.baseType = base;
            return result;
        }
    }
    // The list flag survives an unknown element type, and "Object" from valueTypeName ends here
    // too.
    qDebug().noquote() << QStringLiteral("Unknown type: ") + name;
    return result;
}

// Prints enumerator names, such as "List<BaseValueType.integer>", which from does not read back.
QString ValueType::toString() const
{
    const QString base = BaseValueTypeX::toString(baseType);
    return isList ? QStringLiteral("List<") + base + QLatin1Char('>') : base;
}
