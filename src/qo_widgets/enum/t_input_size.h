#pragma once

#include <QMarginsF>
#include <QString>

enum class TInputSize { xs, sm, md, lg };
// Where a field's label stands: in its own row, or inside the field, floating above the
// text once the field is focused or filled.
enum class TLabelPosition { aboveField, floating };
enum class TInputDecorationType { underline, outline, filled, none };

namespace TInputSizeX {
QString toString(TInputSize size);
double fieldFontSize(TInputSize size);
double fieldHeight(TInputSize size);
QMarginsF fieldPadding(TInputSize size);
} // namespace TInputSizeX

namespace TLabelPositionX {
QString toString(TLabelPosition position);
}

namespace TInputDecorationTypeX {
QString toString(TInputDecorationType type);
}
