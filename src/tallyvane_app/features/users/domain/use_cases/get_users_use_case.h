/*
 * Gives callers one page of accounts per search request; no page and a failure stay distinct, as
 * nullopt and an exception.
 */
#pragma once

#include "features/users/domain/repositories/users_repository.h"

#include <memory>

// One page of accounts, or none.
class GetUsersUseCase
{
public:
    explicit GetUsersUseCase(std::shared_ptr<UsersRepository> repository);

    QCoro::Task<std::optional<PaginatedResult<UsersEntity>>> call(SearchRequest request, ViewContext context);

private:
    std::shared_ptr<UsersRepository> m_repository;
};
