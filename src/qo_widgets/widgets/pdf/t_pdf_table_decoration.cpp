/*
 * Takes the table's text styles and border colour from the scheme; header text falls back to
 * onSurface when onSurfaceVariant is not a valid colour.
 */
#include "qo_widgets/widgets/pdf/t_pdf_table_decoration.h"

namespace TPdfTableDecoration {

TTextStyle getHeaderStyle(const TColorScheme &scheme)
{
    return {scheme.onSurfaceVariant.isValid() ? scheme.onSurfaceVariant : scheme.onSurface, 10, QFont::Bold};
}

TTextStyle getCellStyle(const TColorScheme &scheme)
{
    return {scheme.onSurface, 10, QFont::Normal};
}

QColor getBorder(const TColorScheme &scheme)
{
    return scheme.outlineVariant;
}

} // namespace TPdfTableDecoration
