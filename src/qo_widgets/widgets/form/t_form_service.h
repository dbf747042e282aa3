#pragma once

#include "qo_widgets/base/view_context.h"
#include "qo_widgets/widgets/form/t_form_base.h"

#include <QCoroTask>

#include <functional>
#include <optional>
#include <type_traits>

class QWidget;
template<typename T>
class TModalContext;

// Forms in a persistent dialog with Cancel and Save. No instances.
class TFormService
{
public:
    // What a valid Save runs while the dialog stays open: true closes it with the form, false
    // (the service refused) keeps it open with what was typed, for a correction or Cancel.
    template<typename F>
    using Submit = std::function<QCoro::Task<bool>(F &form)>;
    using SubmitForm = std::function<QCoro::Task<bool>()>;

    // Completes with the same form after a valid Save (and an accepted submit, when given),
    // nullptr when closed any other way. The dialog neither resets nor disposes the form.
    template<typename F>
    static QCoro::Task<F *> show(ViewContext context, F *form, Submit<F> submit = {})
    {
        static_assert(std::is_base_of_v<TFormBase, F>);
        SubmitForm run;
        if (submit)
            run = [form, submit = std::move(submit)] { return submit(*form); };
        const bool saved = co_await showForm(std::move(context), form, std::move(run));
        co_return saved ? form : nullptr;
    }

    // The dialog body: the form's grid and the buttons; Return in a field saves.
    static QWidget *buildBody(TFormBase *form, const TModalContext<bool> &modal, SubmitForm submit = {});

private:
    static QCoro::Task<bool> showForm(ViewContext context, TFormBase *form, SubmitForm submit);
};
