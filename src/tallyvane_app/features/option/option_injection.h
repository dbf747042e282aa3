#pragma once

class ServiceLocator;

// Registers the options: data source, repository, use cases and controller.
void iniOptionModuleInjection(ServiceLocator &sl);
