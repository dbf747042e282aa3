#pragma once

#include "qo_widgets/base/view_context.h"
#include "qo_widgets/widgets/form/t_form_base.h"
#include "qo_widgets/widgets/form/t_form_service.h"

#include <QCoroTask>
#include <QObject>

#include <functional>
#include <memory>

// How the record table shows a create or edit form: in a modal dialog that runs `submit`
// after a valid Save and stays open while it answers false (the service refused: the user
// corrects what was typed or cancels). Answers true once a submit was accepted, false after
// Cancel or closing. The form stays the table's; it is destroyed once the dialog has
// closed, whatever the outcome.
template<typename F>
using TCrudFormSubmit = std::function<QCoro::Task<bool>(F &form)>;
template<typename F>
using TCrudFormDialog = std::function<QCoro::Task<bool>(ViewContext context, F &form, TCrudFormSubmit<F> submit)>;

namespace TCrudFormX {
// The toolkit's form dialog for a TFormBase form; none for other form types.
template<typename F>
TCrudFormDialog<F> defaultDialog()
{
    if constexpr (std::is_base_of_v<TFormBase, F>) {
        return [](ViewContext context, F &form, TCrudFormSubmit<F> submit) -> QCoro::Task<bool> {
            auto showing = TFormService::show(std::move(context), &form, std::move(submit));
            F *saved = co_await showing;
            co_return saved != nullptr;
        };
    } else {
        return {};
    }
}

template<typename F>
void reset(F &form)
{
    if constexpr (requires { form.reset(); })
        form.reset();
}
template<typename F>
void dispose(F &form)
{
    if constexpr (requires { form.dispose(); })
        form.dispose();
}

// Resets (when asked) and disposes the form, then frees it. The toolkit's dialog answers
// only once its widgets are destroyed, so nothing bound to the form's values is left.
template<typename F>
void releaseAfterDialog(std::unique_ptr<F> form, bool resetFirst)
{
    if (!form)
        return;
    if (resetFirst)
        reset(*form);
    dispose(*form);
    form.reset();
}
} // namespace TCrudFormX
