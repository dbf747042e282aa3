/*
 * Maps the input enums to their printed names and to field measurements. Most lookups index an
 * array with the enum's integer value, so the arrays depend on the declaration order in the
 * header.
 */
#include "qo_widgets/enum/t_input_size.h"

QString TInputSizeX::toString(TInputSize size)
{
    // One entry per enumerator, in order; a value beyond the last would read past the array.
    static const char *names[] = {"xs", "sm", "md", "lg"};
    return QStringLiteral("TInputSize.") + QLatin1String(names[int(size)]);
}

double TInputSizeX::fieldFontSize(TInputSize size)
{
    static const double sizes[] = {12, 13, 14, 18};
    return sizes[int(size)];
}

double TInputSizeX::fieldHeight(TInputSize size)
{
    static const double heights[] = {32, 38, 48, 56};
    return heights[int(size)];
}

QMarginsF TInputSizeX::fieldPadding(TInputSize size)
{
    // Margins run left, top, right, bottom; the top is the larger of the vertical pair at each
    // size.
    switch (size) {
    case TInputSize::xs: return {8, 10, 8, 3};
    case TInputSize::sm: return {10, 15, 10, 6};
    case TInputSize::md: return {12, 22, 12, 8};
    case TInputSize::lg: return {14, 24, 14, 10};
    }
    // Values outside the enum get the md padding.
    return {12, 22, 12, 8};
}

QString TLabelPositionX::toString(TLabelPosition position)
{
    return position == TLabelPosition::aboveField ? QStringLiteral("TLabelPosition.aboveField")
                                                  : QStringLiteral("TLabelPosition.floating");
}

QString TInputDecorationTypeX::toString(TInputDecorationType type)
{
    static const char *names[] = {"underline", "outline", "filled", "none"};
    return QStringLiteral("TInputDecorationType.") + QLatin1String(names[int(type)]);
}
