/*
 * Joins the value, focus and validation mixins to a widget and handles the error lines below the
 * control. The settings live in the subclass; this class keeps a pointer to them, so they must
 * stay at the same address. A subclass calls start once its settings are built, and on a change
 * overwrites them before calling applyConfig with the old copy. It also has to use withMessages
 * for its size and paintMessages for its drawing, or the errors get no room or stay unseen.
 */
#include "qo_widgets/widgets/checkbox/t_boolean_input.h"

#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/t_theme_watcher.h"

#include <QFontMetrics>
#include <QPainter>

// The subclass's settings are not constructed yet at this point, so the pointer may be stored but
// not read.
TBooleanInput::TBooleanInput(const TBooleanInputConfig *config, QWidget *parent) : QWidget(parent), m_base(config)
{
    setFocusPolicy(Qt::StrongFocus);
    // Its label is measured in the window's text scale, which follows the width.
    new TThemeWatcher(this, [this] {
        updateGeometry();
        update();
    });
}

TBooleanInput::~TBooleanInput()
{
    disposeValidation();
    disposeFocus();
    disposeValue();
}

void TBooleanInput::start()
{
    startValue();
    startFocus(m_base->focusNode, this);
    focusNode()->attach(this);
    setAccessibleName(m_base->label.value_or(QString()));
}

void TBooleanInput::applyConfig(const TBooleanInputConfig &old)
{
    updateValueConfig(old);
    updateValidationConfig();
    setAccessibleName(m_base->label.value_or(QString()));
    rebuild();
}

void TBooleanInput::rebuild()
{
    // Error lines change the size hint, so a repaint alone would not make room for them.
    updateGeometry();
    update();
}

int TBooleanInput::messagesHeight() const
{
    const QStringList messages = errorsNotifier.value();
    if (messages.isEmpty())
        return 0;
    const QFontMetrics metrics(ViewContextX::font(this, 12, QFont::Normal));
    // Two messages with 15 px lines take 4 + 2 * 15 = 34.
    return 4 + int(messages.size()) * metrics.height();
}

void TBooleanInput::paintMessages(QPainter &painter, int top) const
{
    const QStringList messages = errorsNotifier.value();
    if (messages.isEmpty())
        return;
    const QFont font = ViewContextX::font(this, 12, QFont::Normal);
    const QFontMetrics metrics(font);
    painter.setFont(font);
    painter.setPen(ViewContextX::colorScheme(this).error.color());
    // The offset and line step must match messagesHeight, or the last lines fall outside the
    // reserved room.
    int y = top + 4;
    for (const QString &message : messages) {
        painter.drawText(QRect(0, y, width(), metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("• ") + message);
        y += metrics.height();
    }
}

QSize TBooleanInput::withMessages(QSize control) const
{
    const QStringList messages = errorsNotifier.value();
    int width = control.width();
    if (!messages.isEmpty()) {
        const QFontMetrics metrics(ViewContextX::font(this, 12, QFont::Normal));
        // Messages are drawn on one line without wrapping, so the longest one may widen the
        // control.
        for (const QString &m : messages)
            width = std::max(width, metrics.horizontalAdvance(QStringLiteral("• ") + m));
    }
    return {width, control.height() + messagesHeight()};
}
