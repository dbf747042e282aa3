#pragma once

#include "core/accounts/users_view_model.h"
#include "core/records/record_page.h"
#include "qo_widgets/base/view_context.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

// The user accounts as a feature that links one reaches them without depending on the
// users feature, which binds both: the accounts page by page for a select, and the
// rename of an account (a trades person's names are its user's).
struct UserAccounts
{
    RecordLookup<UsersViewModel> load;
    // Throws what the update throws; the stored account is not looked at.
    std::function<QCoro::Task<>(QString userId, QString firstName, QString lastName, ViewContext context)> rename;
};
