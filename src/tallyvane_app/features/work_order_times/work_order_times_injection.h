#pragma once

class ServiceLocator;

// Registers the work-order-time data source, repository, use cases and controller.
void iniWorkOrderTimesModuleInjection(ServiceLocator &sl);
