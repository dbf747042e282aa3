/*
 * Connects the profile forms with the use cases. Form values become request models, the use case
 * is awaited, and any exception ends as an empty optional, so callers test the result and need no
 * try. The success toasts appear only after a reply with a value.
 */
#include "features/authentication/presentation/controllers/user_controller.h"

#include "core/utils/toast_sink.h"
#include "features/authentication/data/models/change_password_request_model.h"
#include "features/authentication/domain/entities/user_entity.h"
#include "features/authentication/domain/use_cases/change_password_use_case.h"
#include "features/authentication/domain/use_cases/get_user_use_case.h"
#include "features/authentication/domain/use_cases/update_user_use_case.h"

UserController::UserController(std::shared_ptr<GetUserUseCase> getUserUseCase,
                               std::shared_ptr<UpdateUserUseCase> updateUserUseCase,
                               std::shared_ptr<ChangePasswordUseCase> changePasswordUseCase)
    : m_getUserUseCase(std::move(getUserUseCase)),
      m_updateUserUseCase(std::move(updateUserUseCase)),
      m_changePasswordUseCase(std::move(changePasswordUseCase))
{
}

QCoro::Task<std::optional<UserViewModel>> UserController::getUser(ViewContext context)
{
    try {
        // The entity is held in a local until the view model has been built from it.
        const UserEntity entity = co_await m_getUserUseCase->call(std::move(context));
        co_return UserViewModel::fromEntity(entity);
    } catch (...) {
        // Every layer below has written its line.
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<UserViewModel>>
UserController::updateUser(UserViewModel current, UpdateUserFormValues form, ViewContext context)
{
    // The request takes its values from the form alone; current is not needed until the reply is
    // in.
    UpdateUserRequestModel request;
    request.firstName = form.firstName;
    request.lastName = form.lastName;
    request.email = form.email;
    request.phoneNumber = form.phoneNumber;
    std::optional<UserEntity> updated;
    try {
        // The context is copied here, not moved as in getUser, because the toast below still needs
        // it.
        updated = co_await m_updateUserUseCase->call(std::move(request), context);
    } catch (...) {
        co_return std::nullopt;
    }
    if (!updated)
        co_return std::nullopt;
    ToastSink::success(context, QStringLiteral("User updated successfully"), QStringLiteral("Success"));
    // The e-mail goes first here, while UpdateUserFormValues starts with the first name. Fields
    // that copyWith is not given come from current.
    co_return current.copyWith(form.email, form.firstName, form.lastName, form.phoneNumber);
}

QCoro::Task<std::optional<QString>> UserController::changePassword(ChangePasswordFormValues form,
                                                                   ViewContext context)
{
    // Filled by position: current password, new password, confirmation. The order must follow the
    // model's members.
    ChangePasswordRequestModel request{form.currentPassword, form.newPassword, form.confirmPassword};
    std::optional<QString> reply;
    try {
        reply = co_await m_changePasswordUseCase->execute(std::move(request), context);
    } catch (...) {
        co_return std::nullopt;
    }
    // No reply means no toast, the same outcome for the caller as an exception.
    if (!reply)
        co_return std::nullopt;
    ToastSink::success(context, QStringLiteral("Password changed successfully"), QStringLiteral("Success"));
    co_return reply;
}
