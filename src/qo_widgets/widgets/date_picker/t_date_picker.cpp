/*
 * Ties a text field to a calendar popup. A tap on the field, or Down, Return, Enter or Space in
 * it, calls showPopup(); getContentWidget() builds the calendar, and a picked day goes through
 * selectDate(), which reports the value, rewrites the text and closes the popup. A value set from
 * outside takes the shorter path of onExternalValueChanged(), which only rewrites the text.
 */
#include "qo_widgets/widgets/date_picker/t_date_picker.h"

#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/t_text_editing_controller.h"
#include "qo_widgets/widgets/icon/t_icon.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLocale>
#include <QVBoxLayout>

TDatePicker::TDatePicker(const Config &config, QWidget *parent)
    : TTextInputControl(config, parent), TPopupMixin(this)
{
    auto *icon = new TIcon({.icon = QStringLiteral("calendar_today_rounded"),
                            .size = 16,
                            .color = ViewContextX::colorScheme(this).onSurfaceVariant},
                           nullptr);
    // Lets a press on the icon fall through to the widget beneath it, so the icon is no dead spot
    // in the field.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    start(icon);
    editor()->installEventFilter(this);
    buildWithDropdownTarget(this);
}

TDatePicker::~TDatePicker()
{
    // The popup is closed while the picker is still whole, before the base classes are taken down.
    hidePopup();
}

QString TDatePicker::formatDate(const QDateTime &date)
{
    // The locale is fixed, so 5 March 2024 reads "Mar 05, 2024" whatever the system language is.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(date.date(), QStringLiteral("MMM dd, yyyy"));
}

QWidget *TDatePicker::getContentWidget(QWidget *parent)
{
    auto *panel = new QWidget(parent);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(6, 16, 6, 0);
    m_calendar = new QCalendarWidget(panel);
    m_calendar->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    m_calendar->setMinimumDate(m_config.firstDate.date());
    m_calendar->setMaximumDate(m_config.lastDate.date());
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setGridVisible(false);
    if (value())
        m_calendar->setSelectedDate(value()->date());
    else
        m_calendar->setSelectedDate(QDate());
    // Only the day is compared: a value of 14:30 on the clicked day stays as it is, time included,
    // and the popup stays open. Any other day is reported with the time 00:00.
    QObject::connect(m_calendar, &QCalendarWidget::clicked, this, [this](QDate day) {
        if (value() && value()->date() == day)
            return; // the day shown as selected reports nothing
        selectDate(QDateTime(day, QTime(0, 0)));
    });
    // Return on a day, or a double click, arrives here; the check keeps a day that is already the
    // value from being reported again.
    QObject::connect(m_calendar, &QCalendarWidget::activated, this, [this](QDate day) {
        if (!value() || value()->date() != day)
            selectDate(QDateTime(day, QTime(0, 0)));
    });
    m_calendar->installEventFilter(this);
    layout->addWidget(m_calendar);
    return panel;
}

void TDatePicker::selectDate(const std::optional<QDateTime> &date)
{
    // The value is reported before rebuild(), since build() shows the clear button by value(). No
    // date empties the text.
    notifyValueChanged(date);
    textController()->setText(date ? formatDate(*date) : QString());
    rebuild();
    hidePopup();
}

void TDatePicker::onExternalValueChanged(const Value &value)
{
    textController()->setText(value ? formatDate(*value) : QString());
}

void TDatePicker::build()
{
    TTextFieldBuild b;
    b.showClear = value().has_value();
    b.onClear = [this] { selectDate(std::nullopt); };
    b.onTap = [this] {
        // After the press has been handled, so the barrier does not take it.
        QMetaObject::invokeMethod(
            this, [this] { showPopup(); }, Qt::QueuedConnection);
    };
    buildTextField(b);
}

bool TDatePicker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_calendar && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        hidePopup();
        editor()->setFocus();
        return true;
    }
    if (watched == editor() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // With the popup closed, Escape is not consumed here and goes on to the field.
        if (key == Qt::Key_Escape && isPopupOpen()) {
            hidePopup();
            return true;
        }
        if ((key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)
            && !isPopupOpen()) {
            showPopup();
            // The focus moves to the calendar so that the arrow keys walk its days at once.
            if (m_calendar)
                m_calendar->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
