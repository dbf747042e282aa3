#pragma once

class ServiceLocator;

// Registers the work-order data source, repository, use cases and controller.
void iniWorkOrderModuleInjection(ServiceLocator &sl);
