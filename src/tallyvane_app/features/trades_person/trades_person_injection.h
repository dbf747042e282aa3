#pragma once

class ServiceLocator;

// The trades-person data source, repository, use cases and controller; the controller
// also takes the user accounts the users module binds (UserAccounts).
void iniTradesPersonModuleInjection(ServiceLocator &sl);
