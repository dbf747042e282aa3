#pragma once

class ServiceLocator;

// Registers the operator options: data source, repository, use cases and controller.
void iniOperatorOptionModuleInjection(ServiceLocator &sl);
