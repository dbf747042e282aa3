#include "qo_widgets/widgets/alert/t_alert.h"

#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/icon/t_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
QLabel *styledLabel(const QString &text, const TTextStyle &style, Qt::Alignment align, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(true);
    label->setAlignment(align);
    label->setFont(ViewContextX::font(parent, style));
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, style.color);
    label->setPalette(p);
    return label;
}
} // namespace

TAlert::TAlert(const Config &config, QWidget *parent) : QWidget(parent)
{
    const TAlertTheme &theme = ViewContextX::theme(parent).alertTheme;
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(theme.insetPadding.toMargins());
    outer->setSpacing(0);

    auto *content = new QVBoxLayout;
    content->setContentsMargins(theme.contentPadding.toMargins());
    content->setSpacing(16);
    if (!config.icon.isEmpty()) {
        TIcon::Config icon;
        icon.icon = config.icon;
        icon.size = theme.iconSize;
        if (config.color)
            icon.color = config.color->color();
        m_icon = new TIcon(icon, this);
        content->addWidget(m_icon, 0, Qt::AlignHCenter);
    }
    content->addWidget(styledLabel(config.title, theme.titleStyle, Qt::AlignHCenter, this));
    if (const auto *text = std::get_if<QString>(&config.content)) {
        content->addWidget(styledLabel(*text, theme.contentStyle, theme.contentTextAlign, this));
    } else if (auto *const *widget = std::get_if<QWidget *>(&config.content); widget && *widget) {
        content->addWidget(*widget);
    }
    outer->addLayout(content);

    auto *actions = new QHBoxLayout;
    actions->setContentsMargins(theme.actionsPadding.toMargins());
    actions->setSpacing(8);
    actions->setAlignment(theme.actionsAlignment);

    TButtonConfig cancel;
    cancel.type = theme.cancelType;
    cancel.size = TButtonSize::lg().copyWith(std::nullopt, std::nullopt, theme.cancelMinWidth);
    cancel.color = theme.cancelColor;
    cancel.text = config.cancelButton.label;
    cancel.onPressed = [cb = config.cancelButton.onPressed](const TButtonPressOptions &) {
        if (cb)
            cb();
    };
    m_cancel = new TButton(cancel, this);

    TButtonConfig confirm;
    confirm.type = theme.confirmType;
    confirm.size = TButtonSize::lg().copyWith(std::nullopt, std::nullopt, theme.confirmMinWidth);
    confirm.color = config.color;
    confirm.text = config.confirmButton.label;
    confirm.onPressed = [cb = config.confirmButton.onPressed](const TButtonPressOptions &) {
        if (cb)
            cb();
    };
    m_confirm = new TButton(confirm, this);
    actions->addWidget(m_cancel);
    actions->addWidget(m_confirm);
    outer->addLayout(actions);
}
