#include "qo_widgets/configs/theme/t_input_field_theme.h"

#include "qo_widgets/extensions/string_x.h"
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/plain_text_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
QLabel *plainLabel(const QString &text, const TTextStyle &style, QWidget *parent)
{
    return plainTextLabel(text, ViewContextX::font(parent, style), style.color, parent, {.wordWrap = false});
}

QColor withAlpha(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}

QWidget *emptyBox(QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setFixedSize(0, 0);
    return box;
}
} // namespace

void TInputFieldTheme::copyInputPartInto(TInputFieldTheme &copy, std::optional<TInputSize> newSize,
                                         std::optional<TInputDecorationType> newDecorationType,
                                         std::optional<TLabelPosition> newLabelPosition,
                                         std::optional<ViewBuilder> newPostWidget) const
{
    copy.size = newSize.value_or(size);
    copy.decorationType = newDecorationType.value_or(decorationType);
    copy.labelPosition = newLabelPosition.value_or(labelPosition);
    copy.fillColor = fillColor;
    copy.borderColor = borderColor;
    copy.labelStyle = labelStyle;
    copy.helperStyle = helperStyle;
    copy.errorStyle = errorStyle;
    copy.tagStyle = tagStyle;
    copy.hintStyle = hintStyle;
    copy.borderWidth = borderWidth;
    copy.borderRadius = borderRadius;
    copy.labelBuilder = labelBuilder;
    copy.helperTextBuilder = helperTextBuilder;
    copy.errorsBuilder = errorsBuilder;
    copy.postWidget = newPostWidget ? *newPostWidget : postWidget;
    copy.padding = padding ? *padding : TInputSizeX::fieldPadding(copy.size);
    copy.selectedIsPlain = selectedIsPlain;
}

TInputFieldTheme TInputFieldTheme::copyWith(std::optional<TInputSize> newSize,
                                            std::optional<TInputDecorationType> newDecorationType,
                                            std::optional<TLabelPosition> newLabelPosition,
                                            std::optional<ViewBuilder> newPostWidget) const
{
    TInputFieldTheme copy;
    copyInputPartInto(copy, newSize, newDecorationType, newLabelPosition, std::move(newPostWidget));
    return copy;
}

TInputBorder TInputFieldTheme::buildInputBorder(TControlStates states) const
{
    TInputBorder border;
    border.type = decorationType;
    border.radius = borderRadius ? borderRadius(states) : 0;
    if (decorationType == TInputDecorationType::underline || decorationType == TInputDecorationType::outline) {
        border.color = borderColor ? borderColor(states) : QColor();
        border.width = borderWidth ? borderWidth(states) : 0;
    }
    return border;
}

TInputDecoration TInputFieldTheme::buildInputDecoration(TControlStates states, bool suffix, bool prefixIcon,
                                                        bool isRequired, const std::optional<QString> &label,
                                                        std::function<void()> onClear,
                                                        const std::optional<QString> &hintText,
                                                        const std::optional<QString> &tag) const
{
    TInputDecoration d;
    d.border = buildInputBorder(states);
    if (labelPosition == TLabelPosition::floating && labelBuilder) {
        const LabelBuilder builder = labelBuilder;
        const TInputLabelParts parts{label, tag, isRequired, {}};
        if (label || tag)
            d.label = [builder, states, parts](QWidget *parent) { return builder(states, parts, parent); };
    }
    if (labelStyle)
        d.labelStyle = labelStyle(states);
    d.hintText = hintText;
    d.hintStyle = hintStyle;
    d.contentPadding = fieldPadding();
    d.fieldHeight = fieldHeight();
    d.fieldFontSize = fieldFontSize();
    d.hasPrefix = prefixIcon;
    d.prefixMinWidth = prefixIcon ? 40 : 7.5;
    d.hasSuffix = suffix;
    d.onClear = std::move(onClear);
    d.postWidget = postWidget;
    d.suffixMinWidth = (d.onClear || suffix || postWidget) ? 40 : 7.5;
    d.clearIconSize = fieldFontSize() + 3;
    d.clearIconPadding = QMarginsF(6, 6, 2, 6);
    d.filled = decorationType == TInputDecorationType::filled;
    if (fillColor)
        d.fillColor = fillColor(states);
    return d;
}

TInputFieldTheme::LabelBuilder TInputFieldTheme::buildLabelBuilder(TStateResolved<TTextStyle> labelStyle,
                                                                   TStateResolved<TTextStyle> tagStyle,
                                                                   TTextStyle markStyle)
{
    return [labelStyle, tagStyle, markStyle](TControlStates states, const TInputLabelParts &parts,
                                             QWidget *parent) -> QWidget * {
        QList<QWidget *> children;
        auto *row = new QWidget(parent);
        if (parts.label) {
            auto *labelRow = new QWidget(row);
            auto *layout = new QHBoxLayout(labelRow);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(0);
            layout->addWidget(plainLabel(*parts.label, labelStyle(states), labelRow));
            if (parts.isRequired) {
                TTextStyle mark = labelStyle(states);
                mark.color = markStyle.color;
                layout->addWidget(plainLabel(QStringLiteral(" *"), mark, labelRow));
            }
            layout->addStretch();
            children.append(labelRow);
        }
        if (parts.tag)
            children.append(plainLabel(*parts.tag, tagStyle(states), row));
        if (parts.trailing)
            children.append(parts.trailing(row));
        if (children.isEmpty()) {
            delete row;
            return emptyBox(parent);
        }
        if (children.size() == 1) {
            children.first()->setParent(parent);
            delete row;
            return children.first();
        }
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        for (int i = 0; i < children.size(); ++i) {
            if (i > 0)
                layout->addStretch();
            layout->addWidget(children[i]);
        }
        return row;
    };
}

TInputFieldTheme::HelperTextBuilder TInputFieldTheme::buildHelperTextBuilder(TTextStyle style, QMarginsF padding)
{
    return
        [style, padding](TControlStates states, const std::optional<QString> &text, QWidget *parent) -> QWidget * {
            if (StringX::isNullOrBlank(text) || states.testFlag(TControlState::error))
                return emptyBox(parent);
            QLabel *label = plainLabel(*text, style, parent);
            label->setWordWrap(true);
            label->setContentsMargins(int(padding.left()), 4, 0, 0);
            return label;
        };
}

TInputFieldTheme::ErrorsBuilder TInputFieldTheme::buildErrorsBuilder(TTextStyle style, QMarginsF padding)
{
    return [style, padding](TControlStates, const QStringList &messages, QWidget *parent) -> QWidget * {
        if (messages.isEmpty())
            return emptyBox(parent);
        auto *column = new QWidget(parent);
        auto *layout = new QVBoxLayout(column);
        layout->setContentsMargins(int(padding.left()), 2, 0, 0);
        layout->setSpacing(2);
        for (const QString &message : messages) {
            QLabel *line = plainLabel(QStringLiteral("• ") + message, style, column);
            line->setWordWrap(true);
            layout->addWidget(line);
        }
        return column;
    };
}

TInputFieldTheme TInputFieldTheme::defaultTheme(const TColorScheme &scheme)
{
    TInputFieldTheme t;
    t.size = TInputSize::md;
    t.decorationType = TInputDecorationType::filled;
    t.labelPosition = TLabelPosition::floating;
    const QColor error = scheme.error.color();
    const QColor primary = scheme.primary.color();
    const QColor outline = scheme.outline;
    const QColor outlineVariant = scheme.outlineVariant;
    t.borderColor = [=](TControlStates s) {
        if (s.testFlag(TControlState::error))
            return error;
        if (s.testFlag(TControlState::focused))
            return primary;
        if (s.testFlag(TControlState::disabled))
            return outlineVariant;
        return outline;
    };
    t.borderWidth = [](TControlStates s) { return s.testFlag(TControlState::focused) ? 2.0 : 1.0; };
    t.borderRadius = [](TControlStates) { return 8.0; };
    const QColor surface = scheme.surface;
    const QColor errorContainer = scheme.errorContainer;
    const QColor lowest = scheme.surfaceContainerLowest;
    t.fillColor = [=](TControlStates s) {
        if (s.testFlag(TControlState::disabled))
            return surface;
        if (s.testFlag(TControlState::error))
            return errorContainer;
        return lowest;
    };
    const QColor onSurfaceVariant = scheme.onSurfaceVariant;
    t.labelStyle = [=](TControlStates s) {
        const bool erroneous = s.testFlag(TControlState::error) && !s.testFlag(TControlState::disabled);
        return TTextStyle{erroneous ? error : onSurfaceVariant, 14, QFont::Medium};
    };
    t.tagStyle = t.labelStyle;
    t.helperStyle = TTextStyle{withAlpha(onSurfaceVariant, 200), 12};
    t.errorStyle = TTextStyle{error, 12};
    t.hintStyle = TTextStyle{withAlpha(onSurfaceVariant, 150), 14};
    t.labelBuilder = buildLabelBuilder(t.labelStyle, t.tagStyle, t.errorStyle);
    t.helperTextBuilder = buildHelperTextBuilder(t.helperStyle, QMarginsF(12, 22, 12, 8));
    t.errorsBuilder = buildErrorsBuilder(t.errorStyle, QMarginsF(12, 22, 12, 8));
    return t;
}
