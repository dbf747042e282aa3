/*
 * The domain's interface for reading and changing the user, with both calls as coroutines.
 */
#pragma once

#include "features/authentication/data/models/update_user_request_model.h"
#include "features/authentication/domain/entities/user_entity.h"
#include "qo_widgets/base/view_context.h"

#include <qcoro/qcorotask.h>

#include <optional>

class UserRepository
{
public:
    virtual ~UserRepository() = default;

    virtual QCoro::Task<UserEntity> getUser(ViewContext context) = 0;
    /* Can end with nothing without throwing, unlike getUser, so the result must be tested. */
    virtual QCoro::Task<std::optional<UserEntity>> updateUser(UpdateUserRequestModel request,
                                                              ViewContext context) = 0;
};
