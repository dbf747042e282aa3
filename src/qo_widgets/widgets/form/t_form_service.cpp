#include "qo_widgets/widgets/form/t_form_service.h"

#include "qo_widgets/configs/theme/t_widget_theme.h"
#include "qo_widgets/extensions/view_context_x.h"
#include "qo_widgets/helpers/t_theme_watcher.h"
#include "qo_widgets/widgets/button/t_button.h"
#include "qo_widgets/widgets/form/t_form_builder.h"
#include "qo_widgets/widgets/modal/t_modal_service.h"
#include "qo_widgets/widgets/text_field/t_field_editor.h"
#include "qo_widgets/widgets/toast/t_toast_service.h"

#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

namespace {
Q_LOGGING_CATEGORY(lcForm, "qo.form")

// The dialog while a save runs: nothing closes it or saves again, so the answer always
// finds the form it was sent from. Save stays enabled (inert) so the keyboard stays on it:
// a disabled Save would hand it to the first field, text selected, for the next key to replace.
struct SaveControls
{
    QPointer<TButton> cancel;
    QPointer<TModal> modal;
    QPointer<QWidget> closeControl;
    bool running = false;

    void setRunning(bool on)
    {
        running = on;
        if (cancel)
            cancel->setEnabled(!on);
        if (closeControl)
            closeControl->setEnabled(!on);
        if (modal)
            modal->setHeld(on);
    }
};

TModal *modalOf(QWidget *widget)
{
    for (QWidget *up = widget; up; up = up->parentWidget())
        if (auto *modal = qobject_cast<TModal *>(up))
            return modal;
    return nullptr;
}

QCoro::Task<> runSubmit(TFormService::SubmitForm submit, std::shared_ptr<SaveControls> controls,
                        TModalContext<bool> modal)
{
    controls->setRunning(true);
    bool accepted = false;
    try {
        auto task = submit();
        accepted = co_await task;
    } catch (const std::exception &error) {
        // A failed save keeps the dialog, as a refused one does.
        qCWarning(lcForm).noquote() << "Save failed:" << error.what();
    } catch (...) {
        qCWarning(lcForm) << "Save failed";
    }
    controls->setRunning(false);
    if (accepted)
        modal.close(true);
}
} // namespace

QWidget *TFormService::buildBody(TFormBase *form, const TModalContext<bool> &modal, SubmitForm submit)
{
    QWidget *context = modal.context();
    const bool mobile = ViewContextX::isMobile(context);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    const int padding = mobile ? 10 : 25;
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(0);
    auto *grid = new TFormBuilder(form, body);
    column->addWidget(grid);

    auto controls = std::make_shared<SaveControls>();
    auto save = [form, modal, body, controls, submit] {
        if (controls->running)
            return;
        const QStringList errors = form->validationErrors();
        if (errors.isEmpty()) {
            if (!submit) {
                modal.close(true);
                return;
            }
            if (!controls->modal) {
                controls->modal = modalOf(body);
                controls->closeControl = controls->modal ? controls->modal->closeControl() : nullptr;
            }
            runSubmit(submit, controls, modal);
            return;
        }
        for (const QString &message : errors)
            TToastService::error(ViewContext(body), message);
    };

    auto *buttons = new QWidget(body);
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, mobile ? 20 : 30, 0, 0);
    row->setSpacing(10);
    row->addStretch();
    TButtonConfig cancel;
    cancel.text = QStringLiteral("Cancel");
    cancel.size = TButtonSize::lg().copyWith(std::nullopt, std::nullopt, 125);
    cancel.widgetTheme = TWidgetTheme::surfaceTheme(ViewContextX::colorScheme(context));
    cancel.onTap = [modal] { modal.close(); };
    TButtonConfig ok;
    ok.text = QStringLiteral("Save");
    ok.size = TButtonSize::lg().copyWith(std::nullopt, std::nullopt, 100);
    ok.color = ViewContextX::theme(context).primary;
    ok.onTap = save;
    auto *cancelButton = new TButton(cancel, buttons);
    // Its colours are the surface of the mode shown when it was made: take the new mode's
    // after a switch.
    new TThemeWatcher(cancelButton, [cancelButton] {
        TButtonConfig c = cancelButton->config();
        c.widgetTheme = TWidgetTheme::surfaceTheme(ViewContextX::colorScheme(cancelButton));
        cancelButton->setConfig(c);
    });
    row->addWidget(cancelButton);
    row->addWidget(new TButton(ok, buttons));
    controls->cancel = cancelButton;
    column->addWidget(buttons);
    // A full-screen dialog is taller than the form: the room left stays below the buttons.
    column->addStretch(1);

    for (TFieldEditor *editor : grid->findChildren<TFieldEditor *>())
        QObject::connect(editor, &QLineEdit::returnPressed, body, save);
    return body;
}

QCoro::Task<bool> TFormService::showForm(ViewContext context, TFormBase *form, SubmitForm submit)
{
    TModalOptions options;
    options.persistent = true;
    options.showCloseButton = true;
    options.title = form->formTitle();
    options.width = form->formWidth();
    options.fullscreen = !ViewContextX::isDesktop(context.target());
    auto task = TModalService::show<bool>(
        std::move(context),
        [form, submit = std::move(submit)](const TModalContext<bool> &modal) {
            return buildBody(form, modal, submit);
        },
        options);
    const std::optional<bool> result = co_await std::move(task);
    co_return result.value_or(false);
}
