#pragma once

#include "qo_widgets/configs/theme/t_text_style.h"
#include "qo_widgets/formatters/t_text_editing_value.h"

#include <QList>
#include <QObject>

// A run of characters drawn in a style other than the field's.
struct TTextSpanRun
{
    int start = 0;
    int length = 0;
    TTextStyle style;
};

// The text and caret of a text field, shared by the field and whoever drives it. A
// parent may own one and hand it to a control.
class TTextEditingController : public QObject
{
    Q_OBJECT
public:
    explicit TTextEditingController(QString text = QString(), QObject *parent = nullptr);

    QString text() const { return m_value.text; }
    const TTextEditingValue &value() const { return m_value; }
    // Puts the caret after the last character.
    void setText(const QString &text);
    void setValue(const TTextEditingValue &value);
    void setCaret(int position);
    void clear() { setText(QString()); }

    // Runs drawn differently from `style`, the field's style; none by default.
    virtual QList<TTextSpanRun> buildTextSpan(const TTextStyle &style) const;

signals:
    void changed();

private:
    TTextEditingValue m_value;
};
