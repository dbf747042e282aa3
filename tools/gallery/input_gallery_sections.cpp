/*
 * Builds the two input sections of the gallery and sets the focus for one example. inputs()
 * crosses a table of maker functions with the list of looks: each maker fills a config for the
 * look it is given and returns a control without a parent, which a captioned cell then takes over.
 * form() binds a builder to a small form object and wires Reset and Save to it. A focused look is
 * at first no more than an object name; focusExample() looks that name up later, when the page is
 * in its window.
 */
#include "input_gallery_sections.h"

#include "gallery_section.h"

#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/card/t_card.h"
#include "qo_widgets/widgets/checkbox/t_checkbox.h"
#include "qo_widgets/widgets/date_picker/t_date_picker.h"
#include "qo_widgets/widgets/dropdown/t_dropdown.h"
#include "qo_widgets/widgets/form/t_form_base.h"
#include "qo_widgets/widgets/form/t_form_builder.h"
#include "qo_widgets/widgets/form/t_form_select_field.h"
#include "qo_widgets/widgets/number_field/t_number_field.h"
#include "qo_widgets/widgets/select/t_select.h"
#include "qo_widgets/widgets/switch/t_switch.h"
#include "qo_widgets/widgets/text_field/t_date_time_text_field.h"
#include "qo_widgets/widgets/text_field/t_text_field.h"
#include "qo_widgets/widgets/toast/t_toast_service.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>

namespace {
enum class Look { empty, filled, focused, disabled, error };
// The order here is the order of the cells in each row, and the text is the caption under the
// cell.
const QList<std::pair<Look, QString>> kLooks = {{Look::empty, QStringLiteral("Empty")},
                                                {Look::filled, QStringLiteral("Filled")},
                                                {Look::focused, QStringLiteral("Focused")},
                                                {Look::disabled, QStringLiteral("Disabled")},
                                                {Look::error, QStringLiteral("In error")}};

// Works for any config type with these four members. The field is required in every look, so the
// error look, which gets no value, has a rule to break when finish() validates it.
template<typename Config>
Config base(const QString &label, Look look)
{
    Config c;
    c.label = label;
    c.isRequired = true;
    c.disabled = look == Look::disabled;
    c.helperText = QStringLiteral("Helper text");
    return c;
}

// Last step of the field makers; it returns the same pointer with its own type. The focus is only
// marked by name, because the control has no parent or window yet and could not take it.
template<typename Control>
Control *finish(Control *control, Look look)
{
    if (look == Look::error)
        control->triggerValidation(std::nullopt);
    if (look == Look::focused)
        control->setObjectName(QStringLiteral("gallery_focus"));
    // The same width as the cell in inputs(), so change both together.
    control->setFixedWidth(200);
    return control;
}

// Filled, disabled and focused carry a value; empty and in error do not. The other makers split
// the looks the same way.
QWidget *textField(Look look)
{
    auto c = base<TTextField::Config>(QStringLiteral("Name"), look);
    if (look == Look::filled || look == Look::disabled || look == Look::focused)
        c.value = QStringLiteral("Anna Berg");
    c.clearable = true;
    return finish(new TTextField(c), look);
}

QWidget *numberField(Look look)
{
    auto c = base<TNumberField<double>::Config>(QStringLiteral("Hours"), look);
    c.generalNumber = true;
    if (look == Look::filled || look == Look::disabled || look == Look::focused)
        c.value = 7.5;
    return finish(new TNumberField<double>(c), look);
}

QWidget *dateTimeField(Look look)
{
    auto c = base<TDateTimeTextField::Config>(QStringLiteral("Start"), look);
    if (look == Look::filled || look == Look::disabled || look == Look::focused)
        c.value = QStringLiteral("25/12/2024 08:30");
    return finish(new TDateTimeTextField(c), look);
}

struct Centre
{
    int id;
    QString name;
    bool operator==(const Centre &) const = default;
};

// The items are Centre records but the value is their int id, so the lambdas translate between
// them: a value of 2 stands for the record with id 2, shown as Paint shop.
QWidget *select(Look look)
{
    using Select = TSelect<Centre, int, int>;
    auto c = base<Select::Config>(QStringLiteral("Work centre"), look);
    c.items = QList<Centre>{{1, QStringLiteral("Assembly")},
                            {2, QStringLiteral("Paint shop")},
                            {3, QStringLiteral("Welding")},
                            {4, QStringLiteral("Stores")}};
    c.itemKey = [](const Centre &w) { return w.id; };
    c.itemValue = [](const Centre &w) { return std::optional<int>(w.id); };
    c.itemText = [](const Centre &w) { return w.name; };
    c.searchable = true;
    c.clearable = true;
    if (look == Look::filled || look == Look::disabled || look == Look::focused)
        c.value = 2;
    return finish(new Select(c), look);
}

QWidget *datePicker(Look look)
{
    auto c = base<TDatePicker::Config>(QStringLiteral("From"), look);
    if (look == Look::filled || look == Look::disabled || look == Look::focused)
        c.value = QDateTime(QDate(2025, 3, 5), QTime(0, 0));
    return finish(new TDatePicker(c), look);
}

// Sets its config by hand instead of using base() and finish(), so it has no helper text or fixed
// width. It is tristate in the empty look, where no value is set, and required in the error look.
QWidget *checkbox(Look look)
{
    TCheckbox::Config c;
    c.label = QStringLiteral("Send ?");
    c.disabled = look == Look::disabled;
    c.tristate = look == Look::empty;
    c.isRequired = look == Look::error;
    if (look == Look::filled || look == Look::focused || look == Look::disabled)
        c.value = true;
    auto *box = new TCheckbox(c);
    if (look == Look::error)
        box->triggerValidation(std::nullopt);
    // Differs from the name that focusExample() searches for, so the checkbox never takes the
    // focus from a field.
    if (look == Look::focused)
        box->setObjectName(QStringLiteral("gallery_focus_box"));
    return box;
}

// Like the checkbox, required only in the error look, where the value stays unset before it is
// validated.
QWidget *switchControl(Look look)
{
    TSwitch::Config c;
    c.size = TInputSize::sm;
    c.disabled = look == Look::disabled;
    c.label = QStringLiteral("Active");
    c.isRequired = look == Look::error;
    if (look == Look::filled || look == Look::focused || look == Look::disabled)
        c.value = true;
    auto *toggle = new TSwitch(c);
    if (look == Look::error)
        toggle->triggerValidation(std::nullopt);
    return toggle;
}

using Maker = QWidget *(*)(Look);

// The props hold the values and fields() describes the controls bound to them, so the props must
// live as long as those controls. The code starts empty although its field is required, which
// gives Save something to report on an untouched form.
class GalleryForm : public TFormBase
{
public:
    TFieldProp<std::optional<QString>> name{QStringLiteral("Anna Berg"), true};
    TFieldProp<std::optional<QString>> code{std::nullopt, true};
    TFieldProp<std::optional<double>> hours{8.0, true};
    TFieldProp<std::optional<int>> centre{1, true};
    TFieldProp<std::optional<bool>> send{false, true};

    QList<TFormField> fields() override
    {
        // Answers from a fixed list, filtered by the search text without regard to case: "SHOP"
        // leaves Paint shop and a total of 1, while no search text gives all three. Everything
        // that matches comes back as one page, whatever page was asked for. The lambda captures
        // nothing, so the coroutine does not depend on the lambda object staying alive.
        auto loader = [](TLoadOptions options) -> QCoro::Task<TLoadResult<Centre>> {
            QList<Centre> all{{1, QStringLiteral("Assembly")},
                              {2, QStringLiteral("Paint shop")},
                              {3, QStringLiteral("Welding")}};
            QList<Centre> page;
            for (const Centre &c : all)
                if (!options.search || c.name.contains(*options.search, Qt::CaseInsensitive))
                    page.append(c);
            co_return TLoadResult<Centre>{page, int(page.size())};
        };
        return {
            TFormField::text(name, QStringLiteral("Name"), {.isRequired = true, .tag = QStringLiteral("Required")})
                .size(6),
            TFormField::text(code, QStringLiteral("Code"), {.isRequired = true, .tag = QStringLiteral("Required")})
                .size(6),
            TFormField::number(hours, QStringLiteral("Hours")).size(6),
            TFormField::select<Centre, int>(
                centre, QStringLiteral("Work centre"), [](const Centre &c) { return c.name; }, loader,
                {.itemValue = [](const Centre &c) { return std::optional<int>(c.id); }})
                .size(6),
            TFormField::checkbox(send, QStringLiteral("Send ?"))};
    }
    QString formTitle() const override { return QStringLiteral("Processing time"); }
};

// Keeps the form alive as long as the section: made last, so it goes after the controls.
class FormHolder : public QObject
{
public:
    using QObject::QObject;
    GalleryForm form;
};
} // namespace

namespace InputGallerySections {

// Makes one row per control and one cell per look, 7 * 5 = 35 controls in all. A new control needs
// a maker that takes a Look and an entry in this table.
QWidget *inputs(QWidget *parent)
{
    GallerySection s(QStringLiteral("Inputs"),
                     QStringLiteral("Empty, filled, focused, disabled and in error. Fields validate 1.5 s after a "
                                    "change and when focus leaves."),
                     parent);
    const QList<std::pair<QString, Maker>> controls = {
        {QStringLiteral("Text field"), &textField},          {QStringLiteral("Number field"), &numberField},
        {QStringLiteral("Date-time field"), &dateTimeField}, {QStringLiteral("Select"), &select},
        {QStringLiteral("Date picker"), &datePicker},        {QStringLiteral("Checkbox"), &checkbox},
        {QStringLiteral("Switch"), &switchControl},
    };
    for (const auto &[caption, make] : controls) {
        QWidget *row = s.row(caption);
        for (const auto &[look, name] : kLooks) {
            auto *cell = new QWidget(row);
            auto *v = new QVBoxLayout(cell);
            v->setContentsMargins(0, 0, 0, 0);
            v->setSpacing(2);
            QWidget *control = make(look);
            // The makers return controls without a parent; from here on the cell owns them.
            control->setParent(cell);
            v->addWidget(control, 0, Qt::AlignLeft | Qt::AlignTop);
            auto *label = new QLabel(name, cell);
            label->setFont(ViewContextX::font(parent, 11, QFont::Light));
            v->addWidget(label);
            // Five cells take 5 * 200 = 1000 pixels across before any spacing.
            cell->setFixedWidth(200);
            row->layout()->addWidget(cell);
        }
    }
    QWidget *menus = s.row(QStringLiteral("Dropdown menu (rest the pointer on it, or tap on a narrow window)"));
    TButtonConfig exportButton;
    exportButton.text = QStringLiteral("Export");
    exportButton.icon = QStringLiteral("file_download");
    exportButton.type = TButtonType::outline;
    exportButton.onTap = [] {}; // the menu does the work; a button without a callback is drawn disabled
    menus->layout()->addWidget(
        new TDropdown({{QStringLiteral("picture_as_pdf"), QStringLiteral("Export as PDF"), [] {}},
                       {QStringLiteral("table_view"), QStringLiteral("Export as CSV"), [] {}}},
                      new TButton(exportButton), TDropdownTriggerMode::hover, menus));
    // The screenshot code finds the card by this name and derives the picture's file name from it.
    s.card->setObjectName(QStringLiteral("gallery_inputs"));
    return s.card;
}

// Builds the form in an order that matters when the card is destroyed: the field grid and the
// buttons enter the card first, the holder of the form last.
QWidget *form(QWidget *parent)
{
    GallerySection s(
        QStringLiteral("Form"),
        QStringLiteral("Fields declared by a form and bound to its props; Save checks them, Reset goes "
                       "back to the first values."),
        parent);
    auto *holder = new FormHolder;
    // The builder and both button callbacks keep this plain pointer. It stays valid because the
    // form is a member of the holder, which lives until the card goes.
    GalleryForm *form = &holder->form;
    auto *grid = new TFormBuilder(form);
    s.column->addWidget(grid);
    auto *buttons = new QWidget;
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 10, 0, 0);
    row->setSpacing(10);
    row->addStretch();
    TButtonConfig reset;
    reset.text = QStringLiteral("Reset");
    reset.widgetTheme = TWidgetTheme::surfaceTheme(ViewContextX::colorScheme(parent));
    reset.onTap = [form] { form->reset(); };
    row->addWidget(new TButton(reset, buttons));
    TButtonConfig save;
    save.text = QStringLiteral("Save");
    // Each error gets its own toast, and success is told only when the list of errors is empty.
    // Nothing is stored; the toast just repeats the name and hours read from the props.
    save.onTap = [form, buttons] {
        const QStringList errors = form->validationErrors();
        for (const QString &message : errors)
            TToastService::error(ViewContext(buttons), message);
        if (errors.isEmpty())
            TToastService::success(
                ViewContext(buttons),
                QStringLiteral("Saved %1, %2 h").arg(form->name.toString(), form->hours.toString()));
    };
    row->addWidget(new TButton(save, buttons));
    s.column->addWidget(buttons);
    // Qt deletes children in the order in which they were added, so giving the holder its parent
    // earlier would destroy the props while controls are still bound to them.
    holder->setParent(s.card); // after the controls: they let go of the props first
    s.card->setObjectName(QStringLiteral("gallery_form"));
    return s.card;
}

// Does nothing when no widget on the page has the name. Several fields carry it, but findChild()
// returns a single one, so one field gets the focus. The page must already be inside its window,
// as window() is what gets activated.
void focusExample(QWidget *page)
{
    if (auto *field = page->findChild<QWidget *>(QStringLiteral("gallery_focus"))) {
        // Without a window manager a window is not active until clicked.
        page->window()->activateWindow();
        QApplication::setActiveWindow(page->window());
        field->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace InputGallerySections
