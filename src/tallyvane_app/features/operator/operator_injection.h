#pragma once

class ServiceLocator;

// Registers the operators: data source, repository, use cases and controller.
void iniOperatorModuleInjection(ServiceLocator &sl);
