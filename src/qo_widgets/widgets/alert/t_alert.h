#pragma once

#include "qo_widgets/configs/theme/t_swatch.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <variant>

class QLabel;
class TButton;

struct AlertButton
{
    QString label;
    std::function<void()> onPressed;
};

// Text content is shown centred as plain text; a widget as it is; nothing as no content.
using TAlertContent = std::variant<std::monostate, QString, QWidget *>;

struct TAlertConfig
{
    TAlertContent content;
    QString title;
    QString icon;
    std::optional<TSwatch> color;
    AlertButton cancelButton;
    AlertButton confirmButton;
};

// A confirmation: icon, title, content and the cancel and confirm buttons.
class TAlert : public QWidget
{
    Q_OBJECT
public:
    using Config = TAlertConfig;

    explicit TAlert(const Config &config, QWidget *parent = nullptr);

    TButton *cancelButton() const { return m_cancel; }
    TButton *confirmButton() const { return m_confirm; }
    QWidget *iconWidget() const { return m_icon; }
    QLabel *titleLabel() const { return m_title; }
    QLabel *textLabel() const { return m_text; }

private:
    TButton *m_cancel = nullptr;
    TButton *m_confirm = nullptr;
    QWidget *m_icon = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_text = nullptr;
};
