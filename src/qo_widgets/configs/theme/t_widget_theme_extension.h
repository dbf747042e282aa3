/*
 * Gathers palettes, colours, variants and per-control themes by value in one object, so a copy is
 * complete in itself. defaultTheme fills an instance from a scheme, and copyWith takes a finished
 * one and swaps the table theme in a copy.
 */
#pragma once

#include "qo_widgets/configs/theme/t_alert_theme.h"
#include "qo_widgets/configs/theme/t_button_theme.h"
#include "qo_widgets/configs/theme/t_color_scheme.h"
#include "qo_widgets/configs/theme/t_dropdown_theme.h"
#include "qo_widgets/configs/theme/t_file_picker_theme.h"
#include "qo_widgets/configs/theme/t_key_value_theme.h"
#include "qo_widgets/configs/theme/t_list_card_theme.h"
#include "qo_widgets/configs/theme/t_list_theme.h"
#include "qo_widgets/configs/theme/t_number_field_theme.h"
#include "qo_widgets/configs/theme/t_swatch.h"
#include "qo_widgets/configs/theme/t_table_theme.h"
#include "qo_widgets/configs/theme/t_tags_field_theme.h"
#include "qo_widgets/configs/theme/t_text_field_theme.h"
#include "qo_widgets/configs/theme/t_variant.h"

#include <QColor>

// The toolkit's theme extension: the palettes and the default look of every toolkit
// control, one instance per theme definition. Immutable once built.
class TWidgetThemeExtension
{
public:
    TSwatch primary;
    TSwatch secondary;
    // TThemeTypeX::getColor hands out references to success, warning, info and danger, so the
    // instance must outlive their users.
    TSwatch success;
    TSwatch warning;
    TSwatch info;
    TSwatch danger;
    TSwatch surface;
    QColor layoutBackgroundColor;
    TButtonTheme buttonTheme;
    // defaultTheme assigns neither variant, so these initialisers decide what a default theme uses
    // for both brightnesses.
    TVariant toastVariant = TVariant::tonal;
    TVariant tooltipVariant = TVariant::tonal;
    TListTheme listTheme;
    TTableTheme tableTheme;
    TListCardTheme listCardTheme;
    TKeyValueTheme keyValueTheme;
    TAlertTheme alertTheme;
    TInputFieldTheme inputFieldTheme;
    TTextFieldTheme textFieldTheme;
    TTagsFieldTheme tagsFieldTheme;
    TNumberFieldTheme numberFieldTheme;
    TFilePickerTheme filePickerTheme;
    TDropdownTheme dropdownTheme;

    static TWidgetThemeExtension defaultTheme(const TColorScheme &scheme);
    TWidgetThemeExtension copyWith(const TTableTheme &tableTheme) const;
};
