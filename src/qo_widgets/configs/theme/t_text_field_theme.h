#pragma once

#include "qo_widgets/configs/theme/t_input_field_theme.h"

class QLineEdit;

enum class TTextCapitalization { none, words, sentences, characters };

// The input look plus the options of the single-line text field.
class TTextFieldTheme : public TInputFieldTheme
{
public:
    TStateResolved<TTextStyle> textStyle;
    TTextCapitalization textCapitalization = TTextCapitalization::none;
    bool autocorrect = true;
    bool enableSuggestions = true;
    bool obscureText = false;

    TTextFieldTheme copyWith(std::optional<TInputSize> size = std::nullopt,
                             std::optional<TInputDecorationType> decorationType = std::nullopt,
                             std::optional<TLabelPosition> labelPosition = std::nullopt,
                             std::optional<ViewBuilder> postWidget = std::nullopt,
                             std::optional<bool> obscureText = std::nullopt) const;

    // The entered text's style for a state set, at the size's font size.
    TTextStyle resolvedTextStyle(TControlStates states) const;
    // Dresses an editor for a state set: font, colours, echo mode, read-only, enabled.
    void buildTextField(QLineEdit *editor, TControlStates states, bool readOnly) const;

    static TTextFieldTheme defaultTheme(const TColorScheme &scheme);

protected:
    void copyTextPartInto(TTextFieldTheme &copy, std::optional<bool> obscureText) const;
};
