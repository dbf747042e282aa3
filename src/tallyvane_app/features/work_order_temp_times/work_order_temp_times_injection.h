#pragma once

class ServiceLocator;

// Registers the processing-time and raw-time data source, repository, use cases and
// their two controllers.
void iniWorkOrderTempTimesModuleInjection(ServiceLocator &sl);
