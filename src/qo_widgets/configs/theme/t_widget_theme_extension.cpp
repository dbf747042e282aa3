/*
 * Assembles the toolkit's default look from a colour scheme and picks status swatches out of the
 * result. The palettes are taken without consulting the scheme, so brightness enters through the
 * layout background and whatever the sub-themes derive. A finished instance is then varied by
 * copying.
 */
#include "qo_widgets/configs/theme/t_widget_theme_extension.h"

#include "qo_widgets/configs/theme/t_palettes.h"
#include "qo_widgets/configs/theme/t_theme_type.h"

TWidgetThemeExtension TWidgetThemeExtension::defaultTheme(const TColorScheme &scheme)
{
    TWidgetThemeExtension e;
    e.primary = TPalettes::primary();
    e.secondary = TPalettes::secondary();
    e.success = TPalettes::success();
    e.warning = TPalettes::warning();
    e.info = TPalettes::info();
    e.danger = TPalettes::danger();
    e.surface = TPalettes::surface();
    e.layoutBackgroundColor = scheme.isDark ? QColor(0x3B, 0x3B, 0x3F) : QColor(0x53, 0x69, 0x80);
    // Sub-themes in a fixed order, each from the same scheme.
    e.buttonTheme = TButtonTheme::defaultTheme(scheme);
    e.listTheme = TListTheme::defaultTheme(scheme);
    e.tableTheme = TTableTheme::defaultTheme(scheme);
    e.listCardTheme = TListCardTheme::defaultTheme(scheme);
    e.keyValueTheme = TKeyValueTheme::defaultTheme(scheme);
    e.alertTheme = TAlertTheme::defaultTheme(scheme);
    e.inputFieldTheme = TInputFieldTheme::defaultTheme(scheme);
    e.textFieldTheme = TTextFieldTheme::defaultTheme(scheme);
    e.tagsFieldTheme = TTagsFieldTheme::defaultTheme(scheme);
    e.numberFieldTheme = TNumberFieldTheme::defaultTheme(scheme);
    e.filePickerTheme = TFilePickerTheme::defaultTheme(scheme);
    e.dropdownTheme = TDropdownTheme::defaultTheme(scheme);
    return e;
}

// Changes a full copy, so anyone holding a reference to the receiver keeps seeing the old table
// theme.
TWidgetThemeExtension TWidgetThemeExtension::copyWith(const TTableTheme &newTableTheme) const
{
    TWidgetThemeExtension e = *this;
    e.tableTheme = newTableTheme;
    return e;
}

// The result refers to a member of theme and lives no longer than it, so keep no reference
// obtained from a temporary.
const TSwatch &TThemeTypeX::getColor(TThemeType type, const TWidgetThemeExtension &theme)
{
    switch (type) {
    case TThemeType::success: return theme.success;
    case TThemeType::warning: return theme.warning;
    case TThemeType::error: return theme.danger;
    case TThemeType::info: return theme.info;
    }
    // Values not named above fall back to the info swatch, so each path returns a valid reference.
    return theme.info;
}
