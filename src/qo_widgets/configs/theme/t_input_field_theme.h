#pragma once

#include "qo_widgets/configs/theme/t_color_scheme.h"
#include "qo_widgets/configs/theme/t_control_states.h"
#include "qo_widgets/configs/theme/t_input_decoration.h"
#include "qo_widgets/configs/theme/t_text_style.h"
#include "qo_widgets/enum/t_input_size.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

template<typename T>
using TStateResolved = std::function<T(TControlStates)>;

// Arguments of the label builder: the label, the tag beside it, the required mark and a
// trailing view.
struct TInputLabelParts
{
    std::optional<QString> label;
    std::optional<QString> tag;
    bool isRequired = false;
    std::function<QWidget *(QWidget *parent)> trailing;
};

// The look shared by every labelled input. Immutable; copyWith makes new ones.
class TInputFieldTheme
{
public:
    using LabelBuilder = std::function<QWidget *(TControlStates, const TInputLabelParts &, QWidget *parent)>;
    using HelperTextBuilder =
        std::function<QWidget *(TControlStates, const std::optional<QString> &, QWidget *parent)>;
    using ErrorsBuilder = std::function<QWidget *(TControlStates, const QStringList &, QWidget *parent)>;
    using ViewBuilder = std::function<QWidget *(QWidget *parent)>;

    TInputSize size = TInputSize::md;
    TInputDecorationType decorationType = TInputDecorationType::filled;
    TLabelPosition labelPosition = TLabelPosition::floating;
    TStateResolved<QColor> fillColor;
    TStateResolved<QColor> borderColor;
    TStateResolved<TTextStyle> labelStyle;
    TTextStyle helperStyle;
    TTextStyle errorStyle;
    TStateResolved<TTextStyle> tagStyle;
    TTextStyle hintStyle;
    TStateResolved<double> borderWidth;
    TStateResolved<double> borderRadius;
    LabelBuilder labelBuilder;
    HelperTextBuilder helperTextBuilder;
    ErrorsBuilder errorsBuilder;
    ViewBuilder postWidget; // a trailing view after every field of this theme
    std::optional<QMarginsF> padding;
    // The selected state (a field with a value) changes nothing but the clear icon; a
    // theme that styles filled fields differently sets this false.
    bool selectedIsPlain = true;

    virtual ~TInputFieldTheme() = default;

    double fieldFontSize() const { return TInputSizeX::fieldFontSize(size); }
    double fieldHeight() const { return TInputSizeX::fieldHeight(size); }
    QMarginsF fieldPadding() const { return padding ? *padding : TInputSizeX::fieldPadding(size); }

    // A copy always holds an explicit padding: the current one, else that of the copy's size.
    TInputFieldTheme copyWith(std::optional<TInputSize> size = std::nullopt,
                              std::optional<TInputDecorationType> decorationType = std::nullopt,
                              std::optional<TLabelPosition> labelPosition = std::nullopt,
                              std::optional<ViewBuilder> postWidget = std::nullopt) const;

    TInputBorder buildInputBorder(TControlStates states) const;
    // `suffix` and `prefixIcon` say whether the field has an extra trailing view and a
    // leading icon; the field supplies those views itself.
    TInputDecoration buildInputDecoration(TControlStates states, bool suffix, bool prefixIcon, bool isRequired,
                                          const std::optional<QString> &label, std::function<void()> onClear,
                                          const std::optional<QString> &hintText,
                                          const std::optional<QString> &tag) const;

    static TInputFieldTheme defaultTheme(const TColorScheme &scheme);

    // The builders of the default theme, for themes of their own.
    static LabelBuilder buildLabelBuilder(TStateResolved<TTextStyle> labelStyle,
                                          TStateResolved<TTextStyle> tagStyle, TTextStyle markStyle);
    static HelperTextBuilder buildHelperTextBuilder(TTextStyle style, QMarginsF padding);
    static ErrorsBuilder buildErrorsBuilder(TTextStyle style, QMarginsF padding);
    // Give a view made by one of the builders above for the same arguments this builder's
    // look in place (a theme switch, a new state). False when the builder is not one of
    // them or the view was made for other arguments: the view is to be made anew.
    static bool restyleLabel(const LabelBuilder &builder, QWidget *view, TControlStates states,
                             const TInputLabelParts &parts);
    static bool restyleHelperText(const HelperTextBuilder &builder, QWidget *view, TControlStates states,
                                  const std::optional<QString> &text);
    static bool restyleErrors(const ErrorsBuilder &builder, QWidget *view, TControlStates states,
                              const QStringList &messages);

protected:
    void copyInputPartInto(TInputFieldTheme &copy, std::optional<TInputSize> size,
                           std::optional<TInputDecorationType> decorationType,
                           std::optional<TLabelPosition> labelPosition,
                           std::optional<ViewBuilder> postWidget) const;
};
