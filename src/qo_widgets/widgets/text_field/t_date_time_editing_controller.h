#pragma once

#include "qo_widgets/enum/t_date_time_format_type.h"
#include "qo_widgets/helpers/t_text_editing_controller.h"

// The text of a masked date-time field: the placeholder letters still in their slots are
// drawn light and faint, so a partly typed field reads as digits over a dimmed mask.
class TDateTimeEditingController : public TTextEditingController
{
    Q_OBJECT
public:
    explicit TDateTimeEditingController(TDateTimeFormatType type = TDateTimeFormatType::dateTime,
                                        QString text = QString(), QObject *parent = nullptr);

    TDateTimeFormatType formatType() const { return m_type; }
    QList<TTextSpanRun> buildTextSpan(const TTextStyle &style) const override;

private:
    TDateTimeFormatType m_type;
};
