#pragma once

class ServiceLocator;

// The users, roles and permissions data source, repository, use cases and controller;
// the controller also takes the sign-in module's password use cases. It binds the
// accounts the trades persons reach (UserAccounts).
void initUsersModuleInjection(ServiceLocator &sl);
