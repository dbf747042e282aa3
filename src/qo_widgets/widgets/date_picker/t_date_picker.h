#pragma once

#include "qo_widgets/mixins/t_popup_mixin.h"
#include "qo_widgets/widgets/text_field/t_text_input_control.h"

#include <QCalendarWidget>
#include <QDateTime>
#include <QPointer>

struct TDatePickerConfig : TTextInputConfig<QDateTime>
{
    TDatePickerConfig()
    {
        clearable = true;
        readOnly = true;
    }
    QDateTime firstDate = QDateTime(QDate(2000, 1, 1), QTime(0, 0));
    QDateTime lastDate = QDateTime(QDate(2100, 1, 1), QTime(0, 0));
};

// A read-only field showing its date as "MMM dd, yyyy" that opens a calendar below it.
class TDatePicker : public TTextInputControl<QDateTime, TDatePickerConfig>, public TPopupMixin
{
    Q_OBJECT
public:
    using Config = TDatePickerConfig;

    explicit TDatePicker(const Config &config = Config(), QWidget *parent = nullptr);
    ~TDatePicker() override;

    // The field's text form of a date (English, United States).
    static QString formatDate(const QDateTime &date);

    QWidget *getContentWidget(QWidget *parent) override;
    double contentMaxWidth() const override { return 425; }
    double contentMaxHeight() const override { return 360; }
    QCalendarWidget *calendar() const { return m_calendar; }

    // A picked day (no value: cleared).
    void selectDate(const std::optional<QDateTime> &date);

protected:
    void onExternalValueChanged(const Value &value) override;
    void build() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QCalendarWidget> m_calendar;
};
