#pragma once

#include "features/authentication/data/models/update_user_request_model.h"
#include "features/authentication/data/models/user_model.h"
#include "qo_widgets/base/view_context.h"

#include <qcoro/qcorotask.h>

#include <optional>

// The signed-in user's own record on the back end.
class UserRemoteDataSource
{
public:
    virtual ~UserRemoteDataSource() = default;

    // Throws when the request failed or the reply is not a user.
    virtual QCoro::Task<UserModel> getUser(ViewContext context) = 0;
    // Nothing when the request failed (after the client's toast); throws on a bad reply.
    virtual QCoro::Task<std::optional<UserModel>> updateUser(UpdateUserRequestModel request,
                                                             ViewContext context) = 0;
};
