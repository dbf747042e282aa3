#include "features/work_order_temp_times/presentation/forms/temp_time_form.h"

#include "core/utils/date_time_helper.h"
#include "features/work_order_temp_times/presentation/view_models/work_order_temp_time_view_model.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/modal/t_modal_service.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <memory>

namespace {
QWidget *labelled(const QString &label, QWidget *field, QWidget *parent)
{
    auto *cell = new QWidget(parent);
    auto *box = new QVBoxLayout(cell);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(4);
    box->addWidget(new QLabel(label, cell));
    box->addWidget(field);
    return cell;
}

QLineEdit *dateTimeField(const QDateTime &value, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setInputMask(QStringLiteral("99/99/9999 99:99;_"));
    field->setPlaceholderText(DateTimeHelper::textFieldPlaceholder);
    field->setText(DateTimeHelper::toTextFieldValue(value));
    return field;
}

QVariant activityData(const TempTimeEditState::Activity &a)
{
    return QStringList{a.id, a.code, a.description};
}
} // namespace

TempTimeForm::TempTimeForm(const WorkOrderTempTimeViewModel &row, ActivityLoader activities)
    : m_state(row), m_activities(std::move(activities))
{
}

QWidget *TempTimeForm::build(QWidget *parent)
{
    auto *root = new QWidget(parent);
    auto *grid = new QGridLayout(root);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(26);

    auto *person = new QLineEdit(m_state.tradesPerson(), root);
    person->setReadOnly(true);
    person->setEnabled(false);
    auto *centre = new QLineEdit(m_state.workCenterName(), root);
    centre->setReadOnly(true);
    centre->setEnabled(false);

    m_activity = new QComboBox(root);
    m_activity->setObjectName(QStringLiteral("activityType"));
    m_activity->addItem(m_state.activity().description, activityData(m_state.activity()));
    QObject::connect(m_activity, &QComboBox::activated, root, [this](int index) {
        const QStringList data = m_activity->itemData(index).toStringList();
        if (data.size() == 3)
            m_state.setActivity({data[0], data[1], data[2]});
    });

    m_workOrder = new QLineEdit(m_state.workOrderNumber(), root);
    m_workOrder->setObjectName(QStringLiteral("workOrderNumber"));
    QObject::connect(m_workOrder, &QLineEdit::textEdited, root,
                     [this](const QString &text) { m_state.setWorkOrderNumber(text); });

    m_start = dateTimeField(m_state.start(), root);
    m_start->setObjectName(QStringLiteral("startDate"));
    QObject::connect(m_start, &QLineEdit::textEdited, root, [this](const QString &text) {
        if (m_state.enterStartText(text))
            showDerived();
    });
    m_end = dateTimeField(m_state.end(), root);
    m_end->setObjectName(QStringLiteral("endDate"));
    QObject::connect(m_end, &QLineEdit::textEdited, root, [this](const QString &text) {
        if (m_state.enterEndText(text))
            showDerived();
    });

    m_hours = new QLineEdit(m_state.hoursText(), root);
    m_hours->setObjectName(QStringLiteral("hours"));
    QObject::connect(m_hours, &QLineEdit::textEdited, root, [this](const QString &text) {
        if (!m_state.enterHoursText(text))
            return;
        // The end moves at once; the hours text keeps what is being typed until the
        // entry is finished, so "7.25" can be typed through "7" and "7.".
        m_end->setText(DateTimeHelper::toTextFieldValue(m_state.end()));
        m_sent->setChecked(m_state.sent());
    });
    QObject::connect(m_hours, &QLineEdit::editingFinished, root, [this] {
        if (m_hours->text() != m_state.hoursText())
            m_hours->setText(m_state.hoursText());
    });

    m_sent = new QCheckBox(QStringLiteral("Send ?"), root);
    m_sent->setObjectName(QStringLiteral("sent"));
    m_sent->setChecked(m_state.sent());
    QObject::connect(m_sent, &QCheckBox::toggled, root, [this](bool on) { m_state.setSent(on); });

    grid->addWidget(labelled(QStringLiteral("Trades Person"), person, root), 0, 0);
    grid->addWidget(labelled(QStringLiteral("Work Center Name"), centre, root), 0, 1);
    grid->addWidget(labelled(QStringLiteral("Activity Type"), m_activity, root), 1, 0);
    grid->addWidget(labelled(QStringLiteral("Work Order Number"), m_workOrder, root), 1, 1);
    grid->addWidget(labelled(QStringLiteral("Start Date"), m_start, root), 2, 0);
    grid->addWidget(labelled(QStringLiteral("End Date"), m_end, root), 2, 1);
    grid->addWidget(labelled(QStringLiteral("Hours"), m_hours, root), 3, 0);
    grid->addWidget(m_sent, 3, 1, Qt::AlignBottom);

    if (m_activities)
        loadActivities();
    return root;
}

void TempTimeForm::showDerived()
{
    if (m_hours && m_hours->text() != m_state.hoursText())
        m_hours->setText(m_state.hoursText());
    if (m_sent)
        m_sent->setChecked(m_state.sent());
}

QCoro::Task<> TempTimeForm::loadActivities()
{
    QPointer<QComboBox> combo = m_activity;
    const ActivityLoader loader = m_activities;
    const QList<Activity> items = co_await loader();
    if (!combo)
        co_return; // the dialog closed meanwhile, and the form with it
    const QString current = combo->currentData().toStringList().value(0);
    for (const Activity &a : items) {
        if (a.id == current)
            continue;
        combo->addItem(a.description, activityData(a));
    }
}

QCoro::Task<std::optional<TempTimeFormValues>> TempTimeForm::show(ViewContext context,
                                                                  WorkOrderTempTimeViewModel row,
                                                                  ActivityLoader activities)
{
    auto form = std::make_shared<TempTimeForm>(row, std::move(activities));
    TModalService::Builder<bool> body = [form](const TModalContext<bool> &modal) {
        return form->build(modal.context());
    };
    TModalService::Builder<bool> footer = [](const TModalContext<bool> &modal) {
        auto *root = new QWidget;
        auto *layout = new QHBoxLayout(root);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(8);
        layout->addStretch(1);
        TButton::Config cancel;
        cancel.type = TButtonType::softText;
        cancel.text = QStringLiteral("Cancel");
        cancel.onTap = [modal] { modal.close(false); };
        TButton::Config save;
        save.type = TButtonType::solid;
        save.text = QStringLiteral("Save");
        save.onTap = [modal] { modal.close(true); };
        auto *cancelButton = new TButton(cancel, root);
        cancelButton->setObjectName(QStringLiteral("cancelButton"));
        auto *saveButton = new TButton(save, root);
        saveButton->setObjectName(QStringLiteral("saveButton"));
        layout->addWidget(cancelButton);
        layout->addWidget(saveButton);
        return root;
    };
    TModalOptions options;
    options.title = formTitle;
    options.width = formWidth;
    options.persistent = true;
    const std::optional<bool> saved = co_await TModalService::show<bool>(context, body, options, footer);
    if (!saved.value_or(false))
        co_return std::nullopt;
    co_return form->state().values();
}
