#pragma once

#include "qo_widgets/base/view_context.h"
#include "qo_widgets/widgets/form/t_form_base.h"

#include <QCoroTask>

#include <optional>
#include <type_traits>

class QWidget;
template<typename T>
class TModalContext;

// Forms in a persistent dialog with Cancel and Save. No instances.
class TFormService
{
public:
    // Completes with the same form after a valid Save, nullptr when closed any other way.
    // The dialog neither resets nor disposes the form.
    template<typename F>
    static QCoro::Task<F *> show(ViewContext context, F *form)
    {
        static_assert(std::is_base_of_v<TFormBase, F>);
        const bool saved = co_await showForm(std::move(context), form);
        co_return saved ? form : nullptr;
    }

    // The dialog body: the form's grid and the buttons; Return in a field saves.
    static QWidget *buildBody(TFormBase *form, const TModalContext<bool> &modal);

private:
    static QCoro::Task<bool> showForm(ViewContext context, TFormBase *form);
};
