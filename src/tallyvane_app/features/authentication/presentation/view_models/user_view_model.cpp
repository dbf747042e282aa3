/*
 * Converts a user entity to its view form and makes edited copies, leaving the source object
 * untouched in both cases.
 */
#include "features/authentication/presentation/view_models/user_view_model.h"

#include "features/authentication/domain/entities/user_entity.h"

UserViewModel UserViewModel::fromEntity(const UserEntity &entity)
{
    // The cast picks out the shared UserFields part, which initialises the base of this aggregate.
    return UserViewModel{static_cast<const UserFields &>(entity)};
}

Json UserViewModel::toJson() const
{
    return UserFields::toJson();
}

UserViewModel UserViewModel::copyWith(const std::optional<QString> &newEmail,
                                      const std::optional<QString> &newFirstName,
                                      const std::optional<QString> &newLastName,
                                      const std::optional<QString> &newPhoneNumber) const
{
    UserViewModel copy = *this;
    // Nothing means "keep the old value", whereas an empty string is a value and overwrites it.
    if (newEmail)
        copy.email = newEmail;
    if (newFirstName)
        copy.firstName = newFirstName;
    if (newLastName)
        copy.lastName = newLastName;
    if (newPhoneNumber)
        copy.phoneNumber = newPhoneNumber;
    return copy;
}
