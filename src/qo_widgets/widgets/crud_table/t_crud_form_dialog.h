#pragma once

#include "qo_widgets/extensions/view_context.h"

#include <QCoroTask>

#include <functional>

// How the record table shows a create or edit form: in a modal dialog, answering
// true after a valid Save and false after Cancel or closing. The form stays the
// table's; it is destroyed once the dialog has closed, whatever the outcome.
template<typename F>
using TCrudFormDialog = std::function<QCoro::Task<bool>(ViewContext context, F &form)>;

namespace TCrudFormX {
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
} // namespace TCrudFormX
