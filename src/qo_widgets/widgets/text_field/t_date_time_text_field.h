#pragma once

#include "qo_widgets/enum/t_date_time_format_type.h"
#include "qo_widgets/widgets/text_field/t_text_input_control.h"

struct TDateTimeTextFieldConfig : TTextInputConfig<QString>
{
    TDateTimeFormatType formatType = TDateTimeFormatType::dateTime;
    // The placeholder reports no value (else the empty text).
    bool nullable = true;
};

// A date and time typed into the mask "##/##/#### ##:##"; empty slots show the letters of
// "DD/MM/YYYY HH:MM".
class TDateTimeTextField : public TTextInputControl<QString, TDateTimeTextFieldConfig>
{
    Q_OBJECT
public:
    using Config = TDateTimeTextFieldConfig;

    explicit TDateTimeTextField(const Config &config = Config(), QWidget *parent = nullptr);

    QString placeholder() const;
    void clear();

protected:
    TTextEditingController *buildTextController() override;
    void onExternalValueChanged(const Value &value) override;
    void build() override;

private:
    void handleChanged(const QString &text);
    void handleTap();
    bool showsText() const;

    std::vector<std::shared_ptr<TTextInputFormatter>> m_formatters;
};
