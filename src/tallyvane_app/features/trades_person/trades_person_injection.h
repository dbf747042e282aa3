#pragma once

class ServiceLocator;

// The trades-person data source, repository, use cases and controller; the controller
// also takes the users module's update use case.
void iniTradesPersonModuleInjection(ServiceLocator &sl);
