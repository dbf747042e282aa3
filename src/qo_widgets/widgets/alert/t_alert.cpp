/*
 * Builds a confirmation panel as one vertical stack: a content column with icon, title and text or
 * widget, then a row with the cancel and confirm buttons. The constructor lays everything out once
 * from the config and the alert theme; afterwards only the theme watcher changes the panel, by
 * restyling the two labels through their stored pointers. A button press goes straight to the
 * callback from the config, so closing whatever surrounds the panel is left to that callback.
 */
#include "qo_widgets/widgets/alert/t_alert.h"

#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/plain_text_label.h"
#include "qo_widgets/helpers/t_theme_watcher.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/icon/t_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
QLabel *styledLabel(const QString &text, const TTextStyle &style, Qt::Alignment align, QWidget *parent)
{
    return plainTextLabel(text, ViewContextX::font(parent, style), style.color, parent, {.alignment = align});
}

void restyleLabel(QLabel *label, const TTextStyle &style)
{
    // The text label stays null when the content is a widget or nothing, so a null label is an
    // ordinary case here.
    if (!label)
        return;
    label->setFont(ViewContextX::font(label, style));
    // The label's palette is copied, changed in one role and set back, which keeps its other
    // roles.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, style.color);
    label->setPalette(palette);
}
// The colour type is a template parameter because the confirm button passes an optional swatch
// while the cancel button passes whatever type the theme holds.
template<class Color>
TButtonConfig actionButton(TButtonType type, double minWidth, const Color &color, const AlertButton &button)
{
    TButtonConfig config;
    config.type = type;
    config.size = TButtonSize::lg().copyWith(std::nullopt, std::nullopt, minWidth);
    config.color = color;
    config.text = button.label;
    // The callback is copied into the closure, as the config it came from may be gone by the time
    // of the press. Calling an empty std::function would throw, hence the test.
    config.onPressed = [cb = button.onPressed](const TButtonPressOptions &) {
        if (cb)
            cb();
    };
    return config;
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
    m_title = styledLabel(config.title, theme.titleStyle, Qt::AlignHCenter, this);
    content->addWidget(m_title);
    // No content and a null widget pointer both match neither branch and leave just the title.
    if (const auto *text = std::get_if<QString>(&config.content)) {
        m_text = styledLabel(*text, theme.contentStyle, theme.contentTextAlign, this);
        content->addWidget(m_text);
    } else if (auto *const *widget = std::get_if<QWidget *>(&config.content); widget && *widget) {
        content->addWidget(*widget);
    }
    // Joining the outer layout is what makes a widget given as content a child of this alert.
    outer->addLayout(content);

    auto *actions = new QHBoxLayout;
    actions->setContentsMargins(theme.actionsPadding.toMargins());
    actions->setSpacing(8);
    actions->setAlignment(theme.actionsAlignment);

    m_cancel = new TButton(
        actionButton(theme.cancelType, theme.cancelMinWidth, theme.cancelColor, config.cancelButton), this);
    m_confirm = new TButton(
        actionButton(theme.confirmType, theme.confirmMinWidth, config.color, config.confirmButton), this);
    actions->addWidget(m_cancel);
    actions->addWidget(m_confirm);
    outer->addLayout(actions);
    // Sized to its own height: the room a taller dialog box leaves stays below it.
    outer->addStretch(1);
    // A confirmation open across a theme switch takes the new mode's ink.
    new TThemeWatcher(this, [this] {
        const TAlertTheme &now = ViewContextX::theme(this).alertTheme;
        restyleLabel(m_title, now.titleStyle);
        restyleLabel(m_text, now.contentStyle);
    });
}
