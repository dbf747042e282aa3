// The default theme's label, helper text and error builders: they make the field's widgets,
// so they live with the controls and the theme only holds them.
#include "qo_widgets/configs/theme/t_input_field_theme.h"

#include "qo_widgets/extensions/string_x.h"
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/plain_text_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// What a text of the builders' views shows, so a later look can find it; and on each
// view, the arguments it was made for.
constexpr char roleProperty[] = "tInputTextRole";
constexpr char madeForProperty[] = "tInputMadeFor";
// Counted from 1, as a label without the property reads as 0 and so matches no role.
enum class Role { label = 1, mark, tag, helper, error };

// Wrapping starts off; the helper and error builders turn it on for their own labels. The role is
// stored as an int so restyle can read it back.
QLabel *plainLabel(const QString &text, const TTextStyle &style, Role role, QWidget *parent)
{
    QLabel *label = plainTextLabel(text, ViewContextX::font(parent, style), style.color, parent,
                                   {.wordWrap = false});
    label->setProperty(roleProperty, int(role));
    return label;
}

// Renews only the font and text colour, on a copy of the label's palette, so its other colours,
// text and margins stay as built.
void restyleText(QLabel *label, const TTextStyle &style)
{
    label->setFont(ViewContextX::font(label, style));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, style.color);
    label->setPalette(palette);
}

// The texts of a view, the view among them.
QList<QLabel *> texts(QWidget *view)
{
    // findChildren leaves out the view itself, which is the label when a view consists of one
    // text.
    QList<QLabel *> out = view->findChildren<QLabel *>();
    if (auto *label = qobject_cast<QLabel *>(view))
        out.prepend(label);
    return out;
}

// Stands for a view with nothing to show: it takes no room, yet can carry the arguments it was
// made for, which a null could not.
QWidget *emptyBox(QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setFixedSize(0, 0);
    return box;
}

QWidget *madeFor(QWidget *view, const QStringList &arguments)
{
    view->setProperty(madeForProperty, arguments);
    return view;
}

// False for null, and for a view that was never marked: its property reads as an empty list, while
// each argument list here starts with the kind of view.
bool isMadeFor(const QWidget *view, const QStringList &arguments)
{
    return view && view->property(madeForProperty).toStringList() == arguments;
}

// The sign keeps a missing text apart from a given one: none gives "-", an empty text "+" and the
// text "-" gives "+-".
QString optionalText(const std::optional<QString> &text)
{
    return text ? QLatin1Char('+') + *text : QStringLiteral("-");
}

// Being a named type and not a lambda, it can be found again inside the builder by restyleLabel,
// which then reuses its styles.
struct LabelBuilderFunction
{
    TStateResolved<TTextStyle> labelStyle;
    TStateResolved<TTextStyle> tagStyle;
    TTextStyle markStyle;

    // A label "Name" that is required and has no tag gives {"label", "+Name", "-", "required"}.
    // The states are left out, since they change only the look, which restyle can renew.
    static QStringList arguments(const TInputLabelParts &parts)
    {
        return {QStringLiteral("label"), optionalText(parts.label), optionalText(parts.tag),
                parts.isRequired ? QStringLiteral("required") : QString()};
    }

    QWidget *operator()(TControlStates states, const TInputLabelParts &parts, QWidget *parent) const
    {
        return madeFor(build(states, parts, parent), arguments(parts));
    }

    // Lays out label, tag and trailing view in that order. A sole child is returned without the
    // row around it, and none at all gives an empty box.
    QWidget *build(TControlStates states, const TInputLabelParts &parts, QWidget *parent) const
    {
        QList<QWidget *> children;
        auto *row = new QWidget(parent);
        if (parts.label) {
            auto *labelRow = new QWidget(row);
            auto *layout = new QHBoxLayout(labelRow);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(0);
            layout->addWidget(plainLabel(*parts.label, labelStyle(states), Role::label, labelRow));
            // The mark sits inside the label's row, so a required field without a label shows
            // none.
            if (parts.isRequired)
                layout->addWidget(plainLabel(QStringLiteral(" *"), mark(states), Role::mark, labelRow));
            layout->addStretch();
            children.append(labelRow);
        }
        if (parts.tag)
            children.append(plainLabel(*parts.tag, tagStyle(states), Role::tag, row));
        if (parts.trailing)
            children.append(parts.trailing(row));
        if (children.isEmpty()) {
            delete row;
            return emptyBox(parent);
        }
        if (children.size() == 1) {
            // Moved out first: deleting the row would delete the child with it.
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
    }

    // A trailing view is the caller's: it is made anew with the rest.
    bool restyle(QWidget *view, TControlStates states, const TInputLabelParts &parts) const
    {
        if (parts.trailing || !isMadeFor(view, arguments(parts)))
            return false;
        for (QLabel *text : texts(view)) {
            switch (Role(text->property(roleProperty).toInt())) {
            case Role::label: restyleText(text, labelStyle(states)); break;
            case Role::mark: restyleText(text, mark(states)); break;
            case Role::tag: restyleText(text, tagStyle(states)); break;
            default: break;
            }
        }
        return true;
    }

    // The label's style for the current states with only the colour taken from the mark's, so the
    // asterisk keeps the label's font.
    TTextStyle mark(TControlStates states) const
    {
        TTextStyle style = labelStyle(states);
        style.color = markStyle.color;
        return style;
    }
};

struct HelperTextBuilderFunction
{
    TTextStyle style;
    QMarginsF padding;

    // Blank text and the error state both give {"helper"}, so the empty box is kept between them.
    // A text "Optional" gives {"helper", "Optional"}; once the error state is set the lists differ
    // and restyle refuses, which makes way for the empty box.
    static QStringList arguments(TControlStates states, const std::optional<QString> &text)
    {
        if (StringX::isNullOrBlank(text) || states.testFlag(TControlState::error))
            return {QStringLiteral("helper")};
        return {QStringLiteral("helper"), *text};
    }

    QWidget *operator()(TControlStates states, const std::optional<QString> &text, QWidget *parent) const
    {
        // The same test as in arguments; the two must agree, or a view would be marked for content
        // it does not show.
        if (StringX::isNullOrBlank(text) || states.testFlag(TControlState::error))
            return madeFor(emptyBox(parent), arguments(states, text));
        QLabel *label = plainLabel(*text, style, Role::helper, parent);
        label->setWordWrap(true);
        label->setContentsMargins(int(padding.left()), 4, 0, 0);
        return madeFor(label, arguments(states, text));
    }

    bool restyle(QWidget *view, TControlStates states, const std::optional<QString> &text) const
    {
        if (!isMadeFor(view, arguments(states, text)))
            return false;
        for (QLabel *label : texts(view))
            restyleText(label, style);
        return true;
    }
};

struct ErrorsBuilderFunction
{
    TTextStyle style;
    QMarginsF padding;

    // No sign is needed here: the list's length tells no messages, {"errors"}, from one empty
    // message, {"errors", ""}.
    static QStringList arguments(const QStringList &messages)
    {
        return QStringList{QStringLiteral("errors")} + messages;
    }

    QWidget *operator()(TControlStates, const QStringList &messages, QWidget *parent) const
    {
        if (messages.isEmpty())
            return madeFor(emptyBox(parent), arguments(messages));
        auto *column = new QWidget(parent);
        auto *layout = new QVBoxLayout(column);
        layout->setContentsMargins(int(padding.left()), 2, 0, 0);
        layout->setSpacing(2);
        for (const QString &message : messages) {
            QLabel *line = plainLabel(QStringLiteral("• ") + message, style, Role::error, column);
            line->setWordWrap(true);
            layout->addWidget(line);
        }
        return madeFor(column, arguments(messages));
    }

    bool restyle(QWidget *view, TControlStates, const QStringList &messages) const
    {
        if (!isMadeFor(view, arguments(messages)))
            return false;
        for (QLabel *label : texts(view))
            restyleText(label, style);
        return true;
    }
};
} // namespace

TInputFieldTheme::LabelBuilder TInputFieldTheme::buildLabelBuilder(TStateResolved<TTextStyle> labelStyle,
                                                                   TStateResolved<TTextStyle> tagStyle,
                                                                   TTextStyle markStyle)
{
    return LabelBuilderFunction{std::move(labelStyle), std::move(tagStyle), std::move(markStyle)};
}

TInputFieldTheme::HelperTextBuilder TInputFieldTheme::buildHelperTextBuilder(TTextStyle style, QMarginsF padding)
{
    return HelperTextBuilderFunction{std::move(style), padding};
}

TInputFieldTheme::ErrorsBuilder TInputFieldTheme::buildErrorsBuilder(TTextStyle style, QMarginsF padding)
{
    return ErrorsBuilderFunction{std::move(style), padding};
}

// target gives null unless the builder holds exactly this struct, so a theme's own builder, or an
// empty one, gives false and the view has to be built anew.
bool TInputFieldTheme::restyleLabel(const LabelBuilder &builder, QWidget *view, TControlStates states,
                                    const TInputLabelParts &parts)
{
    const auto *function = builder.target<LabelBuilderFunction>();
    return function && function->restyle(view, states, parts);
}

// With a helper text present, a change into or out of the error state also gives false, since the
// label and the empty box then trade places.
bool TInputFieldTheme::restyleHelperText(const HelperTextBuilder &builder, QWidget *view, TControlStates states,
                                         const std::optional<QString> &text)
{
    const auto *function = builder.target<HelperTextBuilderFunction>();
    return function && function->restyle(view, states, text);
}

// The messages are compared in order, so the same ones rearranged give false too.
bool TInputFieldTheme::restyleErrors(const ErrorsBuilder &builder, QWidget *view, TControlStates states,
                                     const QStringList &messages)
{
    const auto *function = builder.target<ErrorsBuilderFunction>();
    return function && function->restyle(view, states, messages);
}
