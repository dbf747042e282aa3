/*
 * Gives each control variant a text name and a label weight. The names go into the widget theme
 * cache key, so they must stay distinct.
 */
#include "qo_widgets/configs/theme/t_variant.h"

namespace TVariantX {

QString name(TVariant variant)
{
    switch (variant) {
    case TVariant::solid: return QStringLiteral("solid");
    case TVariant::tonal: return QStringLiteral("tonal");
    case TVariant::outline: return QStringLiteral("outline");
    case TVariant::softOutline: return QStringLiteral("softOutline");
    case TVariant::filledOutline: return QStringLiteral("filledOutline");
    case TVariant::text: return QStringLiteral("text");
    case TVariant::softText: return QStringLiteral("softText");
    case TVariant::filledText: return QStringLiteral("filledText");
    }
    // Reached only by a value outside the enum; having no default case lets compilers warn about
    // an unnamed new variant.
    return {};
}

QFont::Weight fontWeight(TVariant variant)
{
    switch (variant) {
    case TVariant::outline:
    case TVariant::softOutline:
    case TVariant::filledOutline: return QFont::Light;
    default: return QFont::Normal;
    }
}

} // namespace TVariantX
