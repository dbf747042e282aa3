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
QLabel *plainLabel(const QString &text, const TTextStyle &style, QWidget *parent)
{
    return plainTextLabel(text, ViewContextX::font(parent, style), style.color, parent, {.wordWrap = false});
}

QWidget *emptyBox(QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setFixedSize(0, 0);
    return box;
}
} // namespace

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
