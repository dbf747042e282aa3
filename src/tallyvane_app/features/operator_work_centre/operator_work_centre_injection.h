#pragma once

class ServiceLocator;

// Registers the operator work centres: data source, repository, use cases and controller.
void iniOperatorWorkCentreModuleInjection(ServiceLocator &sl);
