/*
 * Sets the rules kept in m_state between what the user types and what the dialog shows. Each enter
 * method first takes over the Send box, then offers the typed text to the state; a refused text
 * returns early and leaves the props and shown texts as they were, an accepted one has its results
 * copied back into them. On saving, values() reads times and hours from the state, but work order,
 * activity and Send from the props, because those controls write their props directly.
 */
#include "features/work_order_temp_times/presentation/forms/temp_time_form.h"

#include "core/utils/date_time_helper.h"
#include "features/work_order_temp_times/presentation/view_models/work_order_temp_time_view_model.h"
#include "qo_widgets/widgets/form/t_form_select_field.h"
#include "qo_widgets/widgets/text_field/t_date_time_text_field.h"
#include "qo_widgets/widgets/text_field/t_text_field.h"

#include <QLineEdit>

namespace {
ClassificationViewModel activityOf(const TempTimeEditState::Activity &a)
{
    // Filled by position, so the order of id, code and description here must follow the view
    // model's.
    return ClassificationViewModel{a.id, a.code, a.description};
}

// The fields show `shown` and hand every typed text to onText; the form's rules, not
// the raw text, write the props.
template<class Field>
Field *entryField(const QString &label, TValueNotifier<std::optional<QString>> *shown,
                  std::function<void(const QString &)> onText, QWidget *parent)
{
    typename Field::Config c;
    c.label = label;
    c.value = shown->value();
    c.notifier = shown;
    // A cleared control may hand over no value at all; the rules then get an empty text, so they
    // need no separate case for it.
    c.onValueChanged = [onText](const std::optional<QString> &text) { onText(text.value_or(QString())); };
    return new Field(c, parent);
}
} // namespace

// Props and texts are seeded from m_state and not from the row, so what the dialog first shows
// agrees with what the rules will work on.
TempTimeForm::TempTimeForm(const WorkOrderTempTimeViewModel &row, ActivityLoader activities)
    : m_state(row),
      tradesPerson(m_state.tradesPerson(), true),
      workCenterName(m_state.workCenterName(), true),
      workOrderNumber(m_state.workOrderNumber(), true),
      activityType(activityOf(m_state.activity()), true),
      startDate(m_state.start(), true),
      endDate(m_state.end(), true),
      hours(m_state.hours(), true),
      sent(m_state.sent(), true),
      startText(DateTimeHelper::toTextFieldValue(m_state.start())),
      endText(DateTimeHelper::toTextFieldValue(m_state.end())),
      hoursText(m_state.hoursText()),
      m_activities(std::move(activities))
{
}

QList<TFormField> TempTimeForm::fields()
{
    using DateProp = std::optional<QDateTime>;
    using Changed = std::function<void(const DateProp &)>;
    // The callbacks built below capture this, so the form must outlive the controls made from
    // these fields.
    QList<TFormField> out;
    out.append(
        TFormField::text(tradesPerson, QStringLiteral("Trades Person"), {.disabled = true, .readOnly = true})
            .size(6));
    out.append(
        TFormField::text(workCenterName, QStringLiteral("Work Center Name"), {.disabled = true, .readOnly = true})
            .size(6));
    // The whole view model is the selected value, which lets values() read id, code and
    // description without a lookup. An activity without a description is listed with an empty
    // text.
    out.append(TFormField::select<ClassificationViewModel, ClassificationViewModel, QString>(
                   activityType, QStringLiteral("Activity Type"),
                   [](const ClassificationViewModel &c) { return c.description.value_or(QString()); },
                   m_activities,
                   {.itemKey = [](const ClassificationViewModel &c) { return c.id; },
                    .itemValue = [](const ClassificationViewModel &c) { return std::optional(c); }})
                   .size(6));
    out.append(TFormField::text(workOrderNumber, QStringLiteral("Work Order Number")).size(6));
    // The change callback the field offers is left unused: the text goes to enterStartText(),
    // which sets startDate itself once the rules accept it.
    out.append(TFormField::make<DateProp>(
                   [this](Changed, QWidget *parent) {
                       return entryField<TDateTimeTextField>(
                           QStringLiteral("Start Date"), &startText,
                           [this](const QString &t) { enterStartText(t); }, parent);
                   },
                   startDate)
                   .size(6));
    out.append(TFormField::make<DateProp>(
                   [this](Changed, QWidget *parent) {
                       return entryField<TDateTimeTextField>(
                           QStringLiteral("End Date"), &endText, [this](const QString &t) { enterEndText(t); },
                           parent);
                   },
                   endDate)
                   .size(6));
    out.append(
        TFormField::make<std::optional<double>>(
            [this](std::function<void(const std::optional<double> &)>, QWidget *parent) {
                auto *field = entryField<TTextField>(
                    QStringLiteral("Hours"), &hoursText, [this](const QString &t) { enterHoursText(t); }, parent);
                // editingFinished comes on Return or when the focus leaves, not at each key. The
                // field is the connection's context, so the connection ends with it.
                if (QLineEdit *editor = field->editor())
                    QObject::connect(editor, &QLineEdit::editingFinished, field, [this] { finishHoursEntry(); });
                return static_cast<QWidget *>(field);
            },
            hours)
            .size(6));
    out.append(TFormField::checkbox(sent, QStringLiteral("Send ?")).size(6));
    return out;
}

// Needed before every rule: the checkbox writes only the prop, and without this step the state's
// older Send would be copied back over the user's choice.
void TempTimeForm::takeSentFromBox()
{
    // The user may have unticked the box since the last rule ran.
    m_state.setSent(sent.value().value_or(false));
}

// The values that follow from a new start or end. They go through setValue; setUserValue is kept
// for the prop the user is typing into.
void TempTimeForm::showDerived()
{
    hours.setValue(m_state.hours());
    hoursText.setValue(m_state.hoursText());
    sent.setValue(m_state.sent());
}

void TempTimeForm::enterStartText(const QString &text)
{
    takeSentFromBox();
    if (!m_state.enterStartText(text))
        return;
    // startText is not rewritten here, so the text being typed stays as the user left it.
    startDate.setUserValue(m_state.start());
    showDerived();
}

void TempTimeForm::enterEndText(const QString &text)
{
    takeSentFromBox();
    if (!m_state.enterEndText(text))
        return;
    endDate.setUserValue(m_state.end());
    showDerived();
}

void TempTimeForm::enterHoursText(const QString &text)
{
    takeSentFromBox();
    if (!m_state.enterHoursText(text, false))
        return;
    // The end moves at once. The hours keep the typed text and Send waits until the
    // entry is finished, so "7.25" can be typed through "7." and "10" through "1".
    endDate.setValue(m_state.end());
    // The End Date control shows this text, so moving endDate alone would leave the old time on
    // screen.
    endText.setValue(DateTimeHelper::toTextFieldValue(m_state.end()));
    hours.setUserValue(m_state.hours());
}

void TempTimeForm::finishHoursEntry()
{
    takeSentFromBox();
    m_state.finishHoursEntry();
    // Only the text and Send are still open here; enterHoursText() has already set the hours and
    // the end at each accepted text.
    hoursText.setValue(m_state.hoursText());
    sent.setValue(m_state.sent());
}

TempTimeFormValues TempTimeForm::values() const
{
    TempTimeFormValues v;
    v.workOrderNumber = workOrderNumber.value().value_or(QString());
    v.startDate = m_state.start();
    v.endDate = m_state.end();
    const ClassificationViewModel activity = activityType.value().value_or(ClassificationViewModel{});
    v.classificationId = activity.id;
    v.classificationCode = activity.code;
    v.classificationDescription = activity.description.value_or(QString());
    // Read before Send, which depends on it: 7.5 hours give true even with the box unticked, while
    // 8.0 leaves the choice to the box.
    v.hours = m_state.hours();
    // An hours entry saved before it was finished still gets the Send rule.
    v.sent = sent.value().value_or(false) || v.hours < 8.0;
    return v;
}
