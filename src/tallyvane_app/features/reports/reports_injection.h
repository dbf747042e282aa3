#pragma once

class ServiceLocator;

// Registers the reports: data source, repository, use cases and controller.
void iniReportsModuleInjection(ServiceLocator &sl);
